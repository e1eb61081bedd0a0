/*
 * Keeps skinned meshes in vertex and index buffers and draws instances of them, with the bone
 * matrices blended in the vertex stage. A mesh is uploaded once and known afterwards by its index,
 * which each instance carries. One vertex stage is built into two programs, one for lighting and
 * one for depth, so both passes pose a mesh alike and shadows match the bodies. The programs must
 * be built before drawing, and uploading, drawing and destruction need a current GL context.
 */
#include "platform/render/SkinnedMeshes.h"

#include <cstddef>

#include "platform/render/Gl.h"
#include "platform/render/WorldShaders.h"

namespace wc {

namespace {

// Ends in write_surface, as the instanced vertex stage does, so the same fragment stages follow it.
const char* kSkinnedVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_bones;
layout(location = 5) in vec4 a_weights;
uniform mat4 u_bones[10];
uniform vec4 u_tint;
void main() {
    mat4 skin = u_bones[int(a_bones.x)] * a_weights.x + u_bones[int(a_bones.y)] * a_weights.y +
                u_bones[int(a_bones.z)] * a_weights.z + u_bones[int(a_bones.w)] * a_weights.w;
    write_surface(skin * vec4(a_position, 1.0), normalize(mat3(skin) * a_normal), a_uv, a_color, u_tint);
}
)";

// The GLSL text writes the array size as a literal, so a change to kBoneCount has to be made in
// u_bones as well; draw uploads kBoneCount matrices into it.
static_assert(kBoneCount == 10, "the skinned vertex stage holds one matrix per bone");

}  // namespace

// Owns its three GL names and deletes them when destroyed, so it is held by pointer rather than
// copied, and must go while the GL context still exists.
struct SkinnedMeshes::Mesh {
    unsigned vao = 0, vertices = 0, indices = 0;
    int index_count = 0;
    ~Mesh() {
        glDeleteVertexArrays(1, &vao);
        unsigned buffers[] = {vertices, indices};
        glDeleteBuffers(2, buffers);
    }
};

// Defined here because destroying the unique_ptr elements needs the complete Mesh, which the
// header only declares.
SkinnedMeshes::SkinnedMeshes() = default;
SkinnedMeshes::~SkinnedMeshes() = default;

bool SkinnedMeshes::init(const char* lit_fragment, const char* depth_fragment, std::string& error) {
    std::string vertex = glsl::surface_vertex(kSkinnedVertex);
    return lit_.build("skinned lit", vertex.c_str(), lit_fragment, error) &&
           depth_.build("skinned depth", vertex.c_str(), depth_fragment, error);
}

// Returns the index into meshes_. Entries are only appended, so an index stays good for the
// object's lifetime.
int SkinnedMeshes::add(const SkinnedMeshData& data) {
    auto mesh = std::make_unique<Mesh>();
    glGenVertexArrays(1, &mesh->vao);
    glGenBuffers(1, &mesh->vertices);
    glGenBuffers(1, &mesh->indices);
    glBindVertexArray(mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(SkinnedVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    auto attribute = [](unsigned location, int size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(SkinnedVertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(SkinnedVertex, position));
    attribute(1, 3, offsetof(SkinnedVertex, normal));
    attribute(2, 2, offsetof(SkinnedVertex, uv));
    attribute(3, 4, offsetof(SkinnedVertex, color));
    attribute(4, 4, offsetof(SkinnedVertex, bones));
    attribute(5, 4, offsetof(SkinnedVertex, weights));
    // The vertex array records this binding, so it has to happen while the array is bound; draw
    // then binds only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    mesh->index_count = int(data.indices.size());
    meshes_.push_back(std::move(mesh));
    return int(meshes_.size()) - 1;
}

void SkinnedMeshes::draw(const std::vector<SkinnedInstance>& animals, bool shadow_pass, unsigned white_texture,
                         const std::function<void(Shader&)>& prepare) {
    if (animals.empty()) return;
    Shader& shader = shadow_pass ? depth_ : lit_;
    shader.use();
    prepare(shader);
    for (const SkinnedInstance& animal : animals) {
        if (animal.mesh < 0 || size_t(animal.mesh) >= meshes_.size()) continue;
        if (shadow_pass && !animal.casts_shadow) continue;
        if (!shadow_pass) {
            shader.set("u_textured", animal.texture ? 1 : 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, animal.texture ? animal.texture : white_texture);
        }
        shader.set("u_bones", animal.bones.data(), kBoneCount);
        shader.set("u_tint", animal.tint);
        const Mesh& mesh = *meshes_[size_t(animal.mesh)];
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

}  // namespace wc
