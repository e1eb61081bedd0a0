#pragma once
// A linked GLSL program. Sources are written without a #version line; the header that
// matches the context (desktop 3.3 core or ES 3.0) is put in front of them.
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace wc {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // On failure returns false with the compiler's log in `error`.
    bool build(const char* name, const char* vertex_source, const char* fragment_source, std::string& error);
    void use() const;

    void set(const char* uniform, int value);
    void set(const char* uniform, float value);
    void set(const char* uniform, Vec3 value);
    void set(const char* uniform, Vec4 value);
    void set(const char* uniform, const Mat4& value);
    void set(const char* uniform, const Mat4* values, int count);  // an array uniform

private:
    int location(const char* uniform);

    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace wc
