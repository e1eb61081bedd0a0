#pragma once
// A mesh in main memory: what the renderer uploads. The builders make the primitive shapes
// that animals, trees and markers are put together from; every shape is centred on the origin
// and one unit across, so a transform's scale sizes it.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace wc {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color{1};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void append(const MeshData& other, const Mat4& transform, Vec4 color);
};

MeshData make_box();
MeshData make_sphere(int rings = 10, int segments = 16);
MeshData make_cylinder(int segments = 16);                // along Y, from -0.5 to 0.5
MeshData make_cone(int segments = 16);                    // tip at +0.5 on Y
MeshData make_capsule(int rings = 8, int segments = 16);  // along Y, 1 across and 2 tall
MeshData make_quad();                                     // in the XZ plane, facing up
// A grid of `cells` x `cells` quads over [0, size] on X and Z; height(x, z) and colour(position, normal)
// give each vertex.
MeshData make_height_grid(int cells, float size, const std::function<float(float, float)>& height,
                          const std::function<Vec4(Vec3, Vec3)>& color);

}  // namespace wc
