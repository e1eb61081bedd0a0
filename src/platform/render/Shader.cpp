/*
 * Compiles a vertex and a fragment source into one GL program and feeds its uniforms. build() must
 * succeed before use(), and use() must come before set(), because GL writes a uniform into the
 * program currently in use. Every set() goes through location(), which asks GL once for each name
 * and remembers the answer.
 */
#include "platform/render/Shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/Gl.h"

namespace wc {

namespace {

// The leading newline keeps this statement off the line of the version header put before it.
const char* const kPrecision = "\nprecision highp float;\n";

unsigned compile(GLenum type, const char* source, std::string& log) {
    unsigned shader = glCreateShader(type);
    const char* parts[] = {kGlslVersion, kPrecision, source};
    // With no length array given, GL reads each part up to its terminating zero.
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        int length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra byte keeps the text terminated even when GL reports a log length of 0.
        std::vector<char> text(size_t(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        log = text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Shader::~Shader() {
    if (program_) glDeleteProgram(program_);
}

bool Shader::build(const char* name, const char* vertex_source, const char* fragment_source, std::string& error) {
    std::string log;
    unsigned vs = compile(GL_VERTEX_SHADER, vertex_source, log);
    if (!vs) {
        error = std::string("shader ") + name + ", vertex stage: " + log;
        return false;
    }
    unsigned fs = compile(GL_FRAGMENT_SHADER, fragment_source, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string("shader ") + name + ", fragment stage: " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program_, sizeof text, nullptr, text);
        error = std::string("shader ") + name + ", link: " + text;
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

void Shader::use() const { glUseProgram(program_); }

// A name the program lacks gives -1, which is remembered too; GL ignores writes to -1, so setting
// it does nothing.
int Shader::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

void Shader::set(const char* uniform, int value) { glUniform1i(location(uniform), value); }
void Shader::set(const char* uniform, float value) { glUniform1f(location(uniform), value); }
void Shader::set(const char* uniform, Vec3 value) { glUniform3fv(location(uniform), 1, glm::value_ptr(value)); }
void Shader::set(const char* uniform, Vec4 value) { glUniform4fv(location(uniform), 1, glm::value_ptr(value)); }
void Shader::set(const char* uniform, const Mat4& value) {
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

// Needs at least one matrix, since values[0] is read, and the matrices must lie one after another.
void Shader::set(const char* uniform, const Mat4* values, int count) {
    glUniformMatrix4fv(location(uniform), count, GL_FALSE, glm::value_ptr(values[0]));
}

}  // namespace wc
