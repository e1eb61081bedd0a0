// The last guard of the world's edge puts a body that fell below the world back on the ground near
// where it left.
#include <algorithm>

#include "WorldTest.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"
#include "world/FallGuard.h"

namespace {

using wc::Vec3;

struct Drop {
    const char* name;
    Vec3 at;  // relative to the terrain's corner
    Vec3 velocity;
};

// A 40 x 40 terrain with its corner at the origin and a 4 m ridge along its edge.
const Drop kDrops[] = {
    {"through the ground in the middle", {20, -6, 20}, {0, -30, 0}},
    {"off the east edge", {62, -80, 15}, {12, -343, 0}},
    {"off a corner, far out", {-90, -400, -70}, {0, -343, 0}},
    {"just under the ridge", {39, -5, 39}, {0, -10, 0}},
};

class FallGuardTest : public WorldTest, public ::testing::WithParamInterface<Drop> {};

TEST_P(FallGuardTest, ABodyBelowTheWorldIsBackOnTheGroundNearWhereItLeft) {
    auto* terrain = make<wc::Terrain>("Terrain", Vec3(-20, -1, -20));
    terrain->size = {40, 1, 40};
    terrain->resolution = 41;
    terrain->edge_width = 4;
    terrain->edge_height = 3;
    terrain->rebuild();
    terrain->game_object().add_component<FallGuard>();
    frames(1);

    auto* body = make<wc::Rigidbody>("Boulder", terrain->transform().position() + GetParam().at);
    body->game_object().add_component<wc::CapsuleCollider>();
    body->set_velocity(GetParam().velocity);
    frames(12);

    Vec3 at = body->transform().position();
    Vec3 local = at - terrain->transform().position();
    // Inside the terrain, off its ridge, standing on the ground...
    EXPECT_GT(local.x, terrain->edge_width);
    EXPECT_GT(local.z, terrain->edge_width);
    EXPECT_LT(local.x, terrain->size.x - terrain->edge_width);
    EXPECT_LT(local.z, terrain->size.z - terrain->edge_width);
    EXPECT_GT(at.y, terrain->sample_height(at) - 0.1f);
    EXPECT_LT(at.y, terrain->sample_height(at) + 1.0f);
    EXPECT_LT(std::abs(body->velocity().y), 3.0f);
    // ...at the nearest such place to where it fell.
    Vec3 left = GetParam().at;
    float nearest_x = std::clamp(left.x, 8.0f, 32.0f), nearest_z = std::clamp(left.z, 8.0f, 32.0f);
    EXPECT_NEAR(local.x, nearest_x, 0.5f);
    EXPECT_NEAR(local.z, nearest_z, 0.5f);
    EXPECT_TRUE(e().log.contains("put back on the ground: Boulder fell below the world"));
}

INSTANTIATE_TEST_SUITE_P(Drops, FallGuardTest, ::testing::ValuesIn(kDrops), [](const auto& info) {
    std::string name;
    for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
