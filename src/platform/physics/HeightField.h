#pragma once
// A regular grid of heights, the shape of a terrain. Shared by the terrain, its collider and the
// navigation bake, so all three agree on every triangle.
#include <vector>

#include "platform/core/Math.h"

namespace wc {

struct HeightField {
    int resolution = 0;          // samples per side (at least 2)
    Vec3 size{0};                // x width, y greatest height, z length, in world units
    std::vector<float> heights;  // resolution * resolution heights in world units, row by row along z

    bool valid() const { return resolution >= 2 && heights.size() == size_t(resolution) * size_t(resolution); }
    float at(int x, int z) const { return heights[size_t(z) * size_t(resolution) + size_t(x)]; }
    float cell_x() const { return size.x / float(resolution - 1); }
    float cell_z() const { return size.z / float(resolution - 1); }

    // Height and up-facing normal of the surface at a point relative to the grid's corner, on the
    // same two triangles per cell that the collider uses. Points outside are clamped to the edge.
    float sample_height(float local_x, float local_z) const;
    Vec3 sample_normal(float local_x, float local_z) const;
};

}  // namespace wc
