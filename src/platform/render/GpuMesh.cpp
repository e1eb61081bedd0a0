/*
 * Keeps one indexed mesh on the GPU and draws it instanced. Uploading fills the vertex and index
 * buffers and records the attribute layout in a vertex array. Each draw then refills only the
 * instance buffer and issues a single call, so an upload must come first, and both need a current
 * GL context.
 */
#include "platform/render/GpuMesh.h"

#include <cstddef>

#include "platform/render/Gl.h"

namespace wc {

GpuMesh::~GpuMesh() {
    if (!vao_) return;
    glDeleteVertexArrays(1, &vao_);
    unsigned buffers[] = {vertex_buffer_, index_buffer_, instance_buffer_};
    glDeleteBuffers(3, buffers);
}

// May be called again to replace the geometry: the GL names are made once, and the instance
// buffer's storage and capacity stay valid.
void GpuMesh::upload(const MeshData& data) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vertex_buffer_);
        glGenBuffers(1, &index_buffer_);
        glGenBuffers(1, &instance_buffer_);
    }
    // Bound first, because the vertex array records the attribute pointers and the index buffer
    // binding that follow.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(Vertex)), data.vertices.data(), GL_STATIC_DRAW);
    auto attribute = [](unsigned location, int size, size_t offset, int stride) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position), sizeof(Vertex));
    attribute(1, 3, offsetof(Vertex, normal), sizeof(Vertex));
    attribute(2, 2, offsetof(Vertex, uv), sizeof(Vertex));
    attribute(3, 4, offsetof(Vertex, color), sizeof(Vertex));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    // Per instance: the model matrix in four columns (4..7), then the tint (8).
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    for (unsigned column = 0; column < 4; ++column) {
        attribute(4 + column, 4, offsetof(Instance, model) + column * sizeof(Vec4), sizeof(Instance));
        glVertexAttribDivisor(4 + column, 1);
    }
    attribute(8, 4, offsetof(Instance, tint), sizeof(Instance));
    glVertexAttribDivisor(8, 1);
    glBindVertexArray(0);
    index_count_ = int(data.indices.size());
}

void GpuMesh::draw(const std::vector<Instance>& instances) {
    if (instances.empty() || !index_count_) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    GLsizeiptr bytes = GLsizeiptr(instances.size() * sizeof(Instance));
    // Capacity counts instances and never shrinks: after a draw of 10, a draw of 4 reuses the
    // storage and one of 12 reallocates it.
    if (instances.size() > instance_capacity_) {
        glBufferData(GL_ARRAY_BUFFER, bytes, instances.data(), GL_STREAM_DRAW);
        instance_capacity_ = instances.size();
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    }
    glDrawElementsInstanced(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr, GLsizei(instances.size()));
    glBindVertexArray(0);
}

}  // namespace wc
