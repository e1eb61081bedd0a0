// The drawn ground is the ground bodies stand on: every triangle of a height grid's mesh lies on the
// height field's own surface, steep faces included, so nothing stands sunk in or floats over it; and
// the far land round a terrain never reaches up through it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/HeightField.h"
#include "platform/render/MeshData.h"
#include "platform/render/WorldMeshes.h"

namespace {

TEST(HeightGrid, EachDrawnTriangleLiesOnTheHeightFieldsSurface) {
    // A steep, uneven field: a cliff along one side and alternating bumps, no cell of it flat.
    wc::HeightField field;
    field.resolution = 9;
    field.size = {16, 30, 16};
    for (int z = 0; z < field.resolution; ++z)
        for (int x = 0; x < field.resolution; ++x)
            field.heights.push_back(float(x * x) * 0.4f + float((x + 2 * z) % 3) * 1.7f);
    const int cells = field.resolution - 1;
    wc::MeshData mesh = wc::make_height_grid(
        cells, field.size.z, [&](float x, float z) { return field.sample_height(x, z); },
        [](wc::Vec3, wc::Vec3) { return wc::Vec4(1); });
    ASSERT_EQ(mesh.indices.size(), size_t(cells * cells * 6));
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        wc::Vec3 centre(0);
        for (size_t k = 0; k < 3; ++k) centre += mesh.vertices[mesh.indices[i + k]].position / 3.0f;
        ASSERT_NEAR(centre.y, field.sample_height(centre.x, centre.z), 1e-3f) << "triangle " << i / 3;
        // Facing up, as the ground is seen.
        const wc::Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                       c = mesh.vertices[mesh.indices[i + 2]].position;
        ASSERT_GT(glm::cross(b - a, c - a).y, 0) << "triangle " << i / 3;
    }
}

// Every far-land triangle that reaches over the terrain's rectangle stays under its lowest ground (the
// corner's height), whether or not the terrain's sides fall on the far land's grid lines; beyond the
// edge it rises into hills.
TEST(FarLand, NoTriangleReachesUpThroughTheTerrain) {
    const wc::Vec3 sizes[] = {{300, 2, 300}, {257, 40, 190}};
    for (wc::Vec3 size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.z);
        wc::MeshData mesh = wc::make_far_land(size, 30, [](wc::Vec3, wc::Vec3) { return wc::Vec4(1); });
        float highest = -1e9f;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            wc::Vec3 lo(1e9f), hi(-1e9f);
            for (size_t k = 0; k < 3; ++k) {
                lo = glm::min(lo, mesh.vertices[mesh.indices[i + k]].position);
                hi = glm::max(hi, mesh.vertices[mesh.indices[i + k]].position);
            }
            highest = std::max(highest, hi.y);
            bool over = hi.x > 0 && lo.x < size.x && hi.z > 0 && lo.z < size.z;
            if (over) {
                ASSERT_LT(hi.y, 0) << "triangle " << i / 3 << " at (" << lo.x << ", " << lo.z << ")";
            }
        }
        EXPECT_GT(highest, 30) << "no hills beyond the edge";
    }
}

}  // namespace
