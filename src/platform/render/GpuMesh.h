#pragma once
// A mesh in video memory, drawn as many instances at once: each instance brings its model matrix
// and a tint. Single objects are drawn as one instance, so there is only one path to keep right.
#include <vector>

#include "platform/render/MeshData.h"

namespace wc {

struct Instance {
    Mat4 model{1};
    Vec4 tint{1};
};

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void upload(const MeshData& data);
    void draw(const std::vector<Instance>& instances);
    bool empty() const { return index_count_ == 0; }

private:
    unsigned vao_ = 0, vertex_buffer_ = 0, index_buffer_ = 0, instance_buffer_ = 0;
    int index_count_ = 0;
    size_t instance_capacity_ = 0;
};

}  // namespace wc
