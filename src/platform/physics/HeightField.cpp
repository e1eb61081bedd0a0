#include "platform/physics/HeightField.h"

#include <algorithm>

namespace wc {

namespace {

// The cell holding a point and the point's place inside it (0..1 on each axis).
struct Cell {
    int x, z;
    float fx, fz;
};

Cell locate(const HeightField& f, float local_x, float local_z) {
    float gx = std::clamp(local_x / f.cell_x(), 0.0f, float(f.resolution - 1));
    float gz = std::clamp(local_z / f.cell_z(), 0.0f, float(f.resolution - 1));
    int x = std::min(int(gx), f.resolution - 2);
    int z = std::min(int(gz), f.resolution - 2);
    return {x, z, gx - float(x), gz - float(z)};
}

}  // namespace

// Each cell is split along the diagonal from (x+1, z) to (x, z+1), as the collider splits it.
float HeightField::sample_height(float local_x, float local_z) const {
    if (!valid()) return 0;
    Cell c = locate(*this, local_x, local_z);
    float h00 = at(c.x, c.z), h10 = at(c.x + 1, c.z), h01 = at(c.x, c.z + 1), h11 = at(c.x + 1, c.z + 1);
    if (c.fx + c.fz <= 1) return h00 + c.fx * (h10 - h00) + c.fz * (h01 - h00);
    return h11 + (1 - c.fx) * (h01 - h11) + (1 - c.fz) * (h10 - h11);
}

Vec3 HeightField::sample_normal(float local_x, float local_z) const {
    if (!valid()) return kUp;
    Cell c = locate(*this, local_x, local_z);
    float h00 = at(c.x, c.z), h10 = at(c.x + 1, c.z), h01 = at(c.x, c.z + 1), h11 = at(c.x + 1, c.z + 1);
    float dx = cell_x(), dz = cell_z();
    // Slopes of the triangle the point lies on.
    float sx = c.fx + c.fz <= 1 ? (h10 - h00) / dx : (h11 - h01) / dx;
    float sz = c.fx + c.fz <= 1 ? (h01 - h00) / dz : (h11 - h10) / dz;
    return glm::normalize(Vec3(-sx, 1, -sz));
}

}  // namespace wc
