// The world's edge: the play terrain's ridge and its colliders hold an animal running into them, and
// the last guard puts a body that fell below the world back on the ground near where it left.
#include <algorithm>

#include "WorldTest.h"
#include "platform/camera/FollowCamera.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"
#include "player/ThirdPersonCharacter.h"
#include "world/FallGuard.h"

namespace {

using wc::Vec3;

struct Drop {
    const char* name;
    Vec3 at;        // relative to the terrain's corner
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

// The animal held running into the play terrain's edge for a minute of play, on each side: it stays
// on the terrain all the while, and the last guard never has to act.
TEST_F(WorldTest, TheAnimalRunningAtTheEdgeForAMinuteStaysOnTheTerrain) {
    const Vec3 towards[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (Vec3 side : towards) {
        SCOPED_TRACE(testing::Message() << "towards " << side.x << "," << side.z);
        e().prefs.set_int("lvl_load", 1);
        e().prefs.set_float("Healthh", 100);
        std::string error;
        ASSERT_TRUE(e().scenes.load_now(e().scenes.index_of("Play"), error)) << error;
        frames(2);
        wc::GameObject* player = e().world.find("/World/Player");
        wc::Terrain* terrain = wc::Terrain::active();
        ASSERT_TRUE(player && terrain);
        Vec3 centre = terrain->transform().position() + terrain->size * 0.5f;
        Vec3 start = centre + side * 128.0f;
        start.y = terrain->sample_height(start) + 0.3f;
        player->transform().set_position(start);
        player->transform().set_rotation(wc::look_rotation(side));
        for (auto& system : e().systems()) system->object_teleported(*player);
        if (auto* camera = e().world.find_objects_of_type<wc::FollowCamera>().front()) camera->snap();
        auto* input = e().system<wc::Input>();
        input->set_axis("Vertical", 1);
        player->get_component<ThirdPersonCharacter>()->RunOn();
        float reached = 0;  // how far out towards the edge it got
        for (int second = 0; second < 60; ++second) {
            frames(60);
            // The terrain may be shifted under the camera: measure from where it is now.
            Vec3 local = player->transform().position() - terrain->transform().position();
            reached = std::max(reached, glm::dot(local - terrain->size * 0.5f, side));
            ASSERT_GT(local.x, 0) << "after " << second << " s";
            ASSERT_GT(local.z, 0) << "after " << second << " s";
            ASSERT_LT(local.x, terrain->size.x) << "after " << second << " s";
            ASSERT_LT(local.z, terrain->size.z) << "after " << second << " s";
            ASSERT_GT(player->transform().position().y, terrain->sample_height(player->transform().position()) - 0.5f) << "after " << second << " s";
        }
        input->set_axis("Vertical", 0);
        EXPECT_GT(reached, 136.0f) << "the animal never reached the edge";
        EXPECT_FALSE(e().log.contains("put back on the ground")) << "the edge let the animal through";
    }
}

}  // namespace
