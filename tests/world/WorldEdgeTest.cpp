// The play terrain's edge in play: the animal held running into it (straight, into corners and at a
// glance), and the clan and creatures chasing it there in every mission, all stay on the terrain; the
// animal and a creature dropped under the world are back on its ground.
#include <algorithm>
#include <cstdio>
#include <string>

#include "WorldTest.h"
#include "platform/camera/FollowCamera.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"
#include "player/ThirdPersonCharacter.h"

namespace {

using wc::Vec3;

class WorldEdgeTest : public WorldTest {
protected:
    // The play scene on `mission`, its terrain and animal found.
    void load_mission(int mission) {
        e().prefs.set_int("lvl_load", mission);
        e().prefs.set_float("Healthh", 100);
        std::string error;
        ASSERT_TRUE(e().scenes.load_now(e().scenes.index_of("Play"), error)) << error;
        frames(2);
        player_ = e().world.find("/World/Player");
        terrain_ = wc::Terrain::active();
        ASSERT_TRUE(player_ && terrain_);
    }

    // The terrain's centre, where it is now (the world shifts under the animal as it travels).
    Vec3 centre() const { return terrain_->transform().position() + terrain_->size * 0.5f; }

    // Moves an object to `offset` from the terrain's centre, on the ground, facing `heading`.
    void place(wc::GameObject& object, Vec3 offset, Vec3 heading) {
        Vec3 at = centre() + Vec3(offset.x, 0, offset.z);
        at.y = terrain_->sample_height(at) + 0.3f;
        object.transform().set_position(at);
        object.transform().set_rotation(wc::look_rotation(glm::normalize(heading)));
        for (auto& system : e().systems()) system->object_teleported(object);
    }

    void hold_running(Vec3 heading) {
        place(*player_, player_->transform().position() - centre(), heading);
        if (auto cameras = e().world.find_objects_of_type<wc::FollowCamera>(); !cameras.empty()) cameras.front()->snap();
        e().system<wc::Input>()->set_axis("Vertical", 1);
        player_->get_component<ThirdPersonCharacter>()->RunOn();
    }

    // How far the object is inside the terrain's nearest side (negative: past it).
    float inside_by(const wc::GameObject& object) const {
        Vec3 local = object.transform().position() - terrain_->transform().position();
        return std::min({local.x, local.z, terrain_->size.x - local.x, terrain_->size.z - local.z});
    }

    // Empty when the object stands on the terrain; else where it is instead.
    std::string off_terrain(const wc::GameObject& object) const {
        Vec3 at = object.transform().position();
        char text[160] = "";
        if (inside_by(object) < 0)
            std::snprintf(text, sizeof text, "%s is past the edge at (%.1f, %.1f, %.1f)", object.name().c_str(), at.x, at.y,
                          at.z);
        else if (at.y < terrain_->sample_height(at) - 0.5f)
            std::snprintf(text, sizeof text, "%s is %.1f m under the ground, %.1f m inside the edge", object.name().c_str(),
                          terrain_->sample_height(at) - at.y, inside_by(object));
        return text;
    }

    // Every creature and clan member: what walks the navigation mesh or stands as a capsule body (a
    // meal's sphere, which may lie in a dip of the ground, is none), the animal aside.
    std::vector<wc::GameObject*> creatures() {
        std::vector<wc::GameObject*> out;
        for (auto* agent : e().world.find_objects_of_type<wc::NavMeshAgent>()) out.push_back(&agent->game_object());
        for (auto* body : e().world.find_objects_of_type<wc::Rigidbody>()) {
            wc::GameObject& object = body->game_object();
            if (!body->is_kinematic() && object.get_component<wc::CapsuleCollider>() && &object != player_ &&
                std::find(out.begin(), out.end(), &object) == out.end())
                out.push_back(&object);
        }
        return out;
    }

    wc::GameObject* player_ = nullptr;
    wc::Terrain* terrain_ = nullptr;
};

struct EdgeRun {
    const char* name;
    Vec3 start;    // from the terrain's centre
    Vec3 heading;  // held for the whole run
};

const EdgeRun kRuns[] = {
    {"north", {0, 0, 125}, {0, 0, 1}},
    {"east", {125, 0, 0}, {1, 0, 0}},
    {"south", {0, 0, -125}, {0, 0, -1}},
    {"west", {-125, 0, 0}, {-1, 0, 0}},
    {"into the north east corner", {105, 0, 105}, {1, 0, 1}},
    {"into the south west corner", {-105, 0, -105}, {-1, 0, -1}},
    // A shallow angle lets the ridge's slope build up slowly under the animal.
    {"glancing along the north side", {-60, 0, 122}, {1, 0, 0.25f}},
    {"glancing into the south east corner", {60, 0, -122}, {1, 0, -0.25f}},
};

void PrintTo(const EdgeRun& run, std::ostream* out) { *out << run.name; }

class EdgeRunTest : public WorldEdgeTest, public ::testing::WithParamInterface<EdgeRun> {};

// A minute of running into the edge: the animal stays on the terrain all the while, gets onto the
// edge's ridge, and the last guard never has to act.
TEST_P(EdgeRunTest, TheAnimalHeldRunningAtTheEdgeForAMinuteStaysOnTheTerrain) {
    ASSERT_NO_FATAL_FAILURE(load_mission(1));
    place(*player_, GetParam().start, GetParam().heading);
    hold_running(GetParam().heading);
    float nearest = inside_by(*player_);
    for (int second = 0; second < 60; ++second) {
        frames(60);
        e().prefs.set_float("Healthh", 100);
        nearest = std::min(nearest, inside_by(*player_));
        ASSERT_EQ(off_terrain(*player_), "") << "after " << second << " s";
    }
    EXPECT_LT(nearest, terrain_->edge_width) << "the animal never reached the edge's ridge";
    EXPECT_FALSE(e().log.contains("put back on the ground")) << "the edge let the animal through";
}

INSTANTIATE_TEST_SUITE_P(Runs, EdgeRunTest, ::testing::ValuesIn(kRuns), [](const auto& info) {
    std::string name;
    for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

class MissionEdgeTest : public WorldEdgeTest, public ::testing::WithParamInterface<int> {};

// In each mission, every creature and clan member is brought in a line behind the animal, which then
// runs half a minute into the edge (a side of its own for each mission): those that chase or follow
// it there, and those that wander off, all stay on the terrain.
TEST_P(MissionEdgeTest, TheClanAndCreaturesChasingTheAnimalToTheEdgeStayOnTheTerrain) {
    const int mission = GetParam();
    ASSERT_NO_FATAL_FAILURE(load_mission(mission));
    const Vec3 sides[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    const Vec3 out = sides[mission % 4], across(out.z, 0, -out.x);
    place(*player_, out * 115.0f, out);
    std::vector<wc::GameObject*> chasers = creatures();
    ASSERT_FALSE(chasers.empty());
    for (size_t i = 0; i < chasers.size(); ++i) {
        float lane = float(i % 12) - 5.5f, row = float(i / 12);
        place(*chasers[i], out * (107.0f - 3 * row) + across * (2.5f * lane), out);
    }
    hold_running(out);
    for (int second = 0; second < 30; ++second) {
        frames(60);
        e().prefs.set_float("Healthh", 100);
        ASSERT_EQ(off_terrain(*player_), "") << "mission " << mission << ", after " << second << " s";
        for (wc::GameObject* creature : creatures())
            ASSERT_EQ(off_terrain(*creature), "") << "mission " << mission << ", after " << second << " s";
    }
    EXPECT_FALSE(e().log.contains("put back on the ground")) << "the edge let a body through";
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionEdgeTest, ::testing::Range(0, 9));

// What falls under the play world anyway (dropped there by hand, the way a fault would) comes back
// onto its ground inside the edge, near where it left, and says so.
TEST_F(WorldEdgeTest, TheAnimalAndACreatureDroppedUnderThePlayWorldAreBackOnItsGround) {
    ASSERT_NO_FATAL_FAILURE(load_mission(4));
    std::vector<wc::GameObject*> others = creatures();
    ASSERT_FALSE(others.empty());
    wc::GameObject* creature = others.front();
    const struct {
        wc::GameObject* object;
        Vec3 offset;  // from the terrain's centre
        float depth;  // under the terrain's lowest ground
    } drops[] = {{player_, {40, 0, 190}, 60}, {creature, {-175, 0, -20}, 20}, {player_, {10, 0, -10}, 8}};
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.object->name());
        Vec3 at = centre() + drop.offset;
        at.y = terrain_->transform().position().y - drop.depth;
        drop.object->transform().set_position(at);
        for (auto& system : e().systems()) system->object_teleported(*drop.object);
        frames(120);
        EXPECT_EQ(off_terrain(*drop.object), "");
        EXPECT_GT(inside_by(*drop.object), terrain_->edge_width);
        // Set down at the nearest ground off the ridge to where it fell (a creature may walk a little).
        Vec3 reach = terrain_->size * 0.5f - Vec3(terrain_->edge_width);
        Vec3 nearest = glm::clamp(Vec3(drop.offset.x, 0, drop.offset.z), -reach, reach);
        Vec3 now = drop.object->transform().position() - centre();
        EXPECT_LT(glm::length(Vec3(now.x, 0, now.z) - Vec3(nearest.x, 0, nearest.z)), 10.0f);
        EXPECT_TRUE(e().log.contains("put back on the ground: " + drop.object->name() + " fell below the world"));
    }
}

}  // namespace
