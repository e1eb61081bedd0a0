#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "fixtures/EngineFixture.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/camera/Camera.h"
#include "platform/physics/TerrainCollider.h"

namespace wc::test {

namespace fs = std::filesystem;

class NavigationTest : public EngineOnDataTest {
protected:
    void SetUp() override {
        EngineOnDataTest::SetUp();
        cache_ = fs::temp_directory_path() / ("wc-nav-test-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cache_);
        nav().set_cache_dir(cache_.string());
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(cache_);
    }
    Navigation& nav() { return *e().system<Navigation>(); }

    // 96 x 96 units of low rolling ground.
    static std::shared_ptr<HeightField> rolling_field() {
        auto f = std::make_shared<HeightField>();
        f->resolution = 49;
        f->size = Vec3(96, 10, 96);
        for (int z = 0; z < f->resolution; ++z)
            for (int x = 0; x < f->resolution; ++x)
                f->heights.push_back(2 + 1.5f * std::sin(x * 0.3f) * std::cos(z * 0.25f));
        return f;
    }
    // Rolling ground at the origin (of `parent`, when given).
    GameObject* ground(GameObject* parent = nullptr) {
        GameObject* o = e().world.create("Terrain", parent);
        o->add_component<TerrainCollider>()->set_height_field(rolling_field());
        return o;
    }
    GameObject* box(Vec3 at, Vec3 size, GameObject* parent = nullptr) {
        GameObject* o = e().world.create("Box", parent);
        o->transform().set_position(at);
        o->add_component<BoxCollider>()->set_size(size);
        return o;
    }
    NavMeshAgent* agent(Vec3 at, GameObject* parent = nullptr) {
        GameObject* o = e().world.create("Walker", parent);
        o->transform().set_position(at);
        return o->add_component<NavMeshAgent>();
    }
    void camera(Vec3 at) {
        GameObject* o = e().world.create("Camera");
        o->set_tag("MainCamera");
        o->add_component<Camera>();
        o->transform().set_position(at);
    }

    fs::path cache_;
};

// Agents near the main camera walk in the crowd, those far from it on their own: each test of
// this suite runs with no camera (all in the crowd) and with one far off (none in it).
enum class Sight { NoCamera, FarCamera };

class NavigationAgentTest : public NavigationTest, public ::testing::WithParamInterface<Sight> {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        if (GetParam() == Sight::FarCamera) camera(Vec3(-150, 10, -150));
    }
};

INSTANTIATE_TEST_SUITE_P(Sights, NavigationAgentTest, ::testing::Values(Sight::NoCamera, Sight::FarCamera),
                         [](const auto& info) { return info.param == Sight::NoCamera ? "InTheCrowd" : "FarFromTheCamera"; });

TEST_F(NavigationTest, DefaultIsTheFirstArea) {
    EXPECT_EQ(Navigation::area_from_name("Default"), 0);
    EXPECT_EQ(Navigation::area_from_name("Lava"), -1);
}

TEST_F(NavigationTest, SamplingFindsTheNearestPointWithinRangeOnly) {
    ground();
    ASSERT_TRUE(nav().bake().has_mesh);
    struct Case {
        const char* what;
        Vec3 from;
        float range;
        bool expect;
    };
    Case cases[] = {
        {"just above the ground", Vec3(40, 6, 40), 6, true},
        {"high above, out of range", Vec3(40, 30, 40), 5, false},
        {"beside the mesh, in range", Vec3(-3, 2, 40), 5, true},
        {"beside the mesh, out of range", Vec3(-10, 2, 40), 5, false},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        bool got = nav().sample_position(c.from, hit, c.range, 1 << Navigation::area_from_name("Default"));
        EXPECT_EQ(got, c.expect) << c.what;
        EXPECT_EQ(hit.hit, c.expect) << c.what;
        if (!got) continue;
        EXPECT_LE(hit.distance, c.range) << c.what;
        EXPECT_NEAR(hit.distance, glm::length(hit.position - c.from), 1e-4f) << c.what;
        EXPECT_EQ(hit.mask, 1);
    }
    NavMeshHit hit;
    EXPECT_FALSE(nav().sample_position(Vec3(40, 3, 40), hit, 5, 1 << 2)) << "no polygon of that area";
}

TEST_P(NavigationAgentTest, AgentArrivesWithinStoppingDistance) {
    ground();
    box(Vec3(48, 3, 48), Vec3(8, 6, 8));  // an obstacle in the way
    nav().bake();
    NavMeshAgent* walker = agent(Vec3(30, 5, 30));
    walker->set_speed(6);
    walker->set_stopping_distance(1.5f);
    ASSERT_TRUE(walker->set_destination(Vec3(70, 3, 70)));
    EXPECT_TRUE(walker->has_path());
    Vec3 target = walker->destination();
    for (int i = 0; i < 60 * 20 && walker->has_path(); ++i) frames(1);
    EXPECT_FALSE(walker->has_path()) << "arrived and stopped";
    Vec3 p = walker->transform().position();
    EXPECT_LE(glm::length(Vec3(p.x - target.x, 0, p.z - target.z)), 1.5f + 0.3f);
    EXPECT_GT(glm::dot(walker->transform().forward(), glm::normalize(Vec3(1, 0, 1))), 0.5f) << "faces the way it went";
}

TEST_P(NavigationAgentTest, UnreachableTargetGivesNoPathAndOffMeshTargetIsRefused) {
    ground();
    box(Vec3(200, 20, 200), Vec3(20, 1, 20));  // a platform far off in the air
    nav().bake();
    NavMeshAgent* walker = agent(Vec3(30, 5, 30));
    EXPECT_TRUE(walker->set_destination(Vec3(200, 20.5f, 200)));
    EXPECT_FALSE(walker->has_path());
    Vec3 start = walker->transform().position();
    frames(30);
    EXPECT_LT(glm::length(walker->transform().position() - start), 0.01f) << "stays put";
    EXPECT_FALSE(walker->set_destination(Vec3(140, 3, 140))) << "nothing of the mesh there";
    EXPECT_FALSE(walker->has_path());
}

// A tilted box is solid only inside itself: a ramp leads from the ground up onto a platform.
TEST_F(NavigationTest, ARampOfATiltedBoxLeadsUpOntoAPlatform) {
    box(Vec3(0, 0, 0), Vec3(100, 1, 100));   // the ground, top at 0.5
    box(Vec3(0, 1.5f, 0), Vec3(10, 2, 10));  // a platform, top at 2.5: too high to step onto
    float slope = std::atan2(2.0f, 8.0f);    // 2 up over 8 along z
    GameObject* ramp = box(Vec3(0, 1.5f - 0.2f * std::cos(slope), 9), Vec3(4, 0.4f, 8 / std::cos(slope) + 0.4f));
    ramp->transform().set_euler_angles(Vec3(glm::degrees(slope), 0, 0));  // its far end down on the ground
    nav().bake();
    EXPECT_TRUE(nav().reachable(Vec3(0, 0.5f, 25), Vec3(0, 2.5f, 0)));
    ramp->set_active(false);
    nav().bake();
    EXPECT_FALSE(nav().reachable(Vec3(0, 0.5f, 25), Vec3(0, 2.5f, 0)));
}

TEST_P(NavigationAgentTest, DisabledAgentRefusesDestination) {
    ground();
    nav().bake();
    NavMeshAgent* walker = agent(Vec3(30, 5, 30));
    walker->set_enabled(false);
    EXPECT_FALSE(walker->set_destination(Vec3(50, 3, 50)));
    EXPECT_FALSE(walker->has_path());
    walker->set_enabled(true);
    EXPECT_TRUE(walker->set_destination(Vec3(50, 3, 50)));
    EXPECT_TRUE(walker->has_path());
}

TEST_F(NavigationTest, SecondBakeOfTheSameInputReadsTheCache) {
    ground();
    const NavBakeReport first = nav().bake();
    ASSERT_TRUE(first.has_mesh);
    EXPECT_FALSE(first.from_cache);
    EXPECT_TRUE(fs::exists(first.cache_file));
    const NavBakeReport second = nav().bake();
    EXPECT_TRUE(second.from_cache);
    EXPECT_EQ(second.polygons, first.polygons);
    box(Vec3(48, 3, 48), Vec3(8, 6, 8));
    const NavBakeReport third = nav().bake();
    EXPECT_FALSE(third.from_cache) << "the input changed";
    EXPECT_NE(third.input_hash, first.input_hash);
}

// A loading scene's mesh is found on its loading thread from the objects built, and the bake at its
// activation takes it when the world gives the same input: the same mesh as a bake of its own.
TEST_F(NavigationTest, AMeshFoundWhileTheSceneLoadsIsTheOneItsActivationBakes) {
    struct Case {
        const char* name;
        bool cached;         // the mesh is on disk already
        Vec3 moved_on_load;  // where the ground is put between its building and its activation
        bool taken;
    };
    const Case cases[] = {
        {"baked while loading", false, Vec3(0), true},
        {"read while loading", true, Vec3(0), true},
        {"moved after building, so baked at activation", false, Vec3(0, 0, 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(cache_);
        e().world.clear();
        GameObject* reference = ground();
        reference->transform().set_position(c.moved_on_load);
        const NavBakeReport own = nav().bake();
        ASSERT_TRUE(own.has_mesh);
        e().world.clear();
        if (!c.cached) fs::remove_all(cache_);

        ObjectSet scene;
        scene.push_back(std::make_unique<GameObject>("Terrain"));
        GameObject* terrain = scene.back().get();
        terrain->add_component<TerrainCollider>()->set_height_field(rolling_field());
        scene.push_back(std::make_unique<GameObject>("Switched off"));
        scene.back()->set_active(false);
        scene.back()->add_component<BoxCollider>()->set_size(Vec3(8, 6, 8));
        nav().scene_built(scene);
        e().world.adopt(std::move(scene));
        terrain->transform().set_position(c.moved_on_load);
        const NavBakeReport report = nav().bake();
        EXPECT_EQ(report.found_ahead, c.taken);
        EXPECT_EQ(report.from_cache, c.cached);
        EXPECT_EQ(report.input_hash, own.input_hash);
        EXPECT_EQ(report.polygons, own.polygons);
        EXPECT_EQ(report.tiles, own.tiles);
        EXPECT_FALSE(nav().bake().found_ahead) << "taken twice";
    }
}

// A cache folder that cannot be made is given up at the first try, with one warning, for the run;
// each scene is still baked once only, its mesh kept in memory (a bake at every load grew memory).
TEST_F(NavigationTest, ACacheThatCannotBeWrittenIsGivenUpOnceWithOneWarning) {
    ground();
    fs::create_directories(cache_);
    std::ofstream(cache_ / "file") << "not a folder";
    nav().set_cache_dir((cache_ / "file" / "navmesh").string());
    const NavBakeReport first = nav().bake();
    EXPECT_FALSE(first.from_memory);
    for (int load = 0; load < 5; ++load) {
        SCOPED_TRACE(load);
        const NavBakeReport report = nav().bake();
        EXPECT_TRUE(report.has_mesh);
        EXPECT_FALSE(report.from_cache);
        EXPECT_TRUE(report.from_memory) << "baked again";
        EXPECT_EQ(report.polygons, first.polygons);
    }
    box(Vec3(48, 3, 48), Vec3(8, 6, 8));
    EXPECT_FALSE(nav().bake().from_memory) << "the input changed";
    EXPECT_TRUE(nav().has_mesh());
    int warnings = 0;
    for (const LogLine& line : e().log.lines()) warnings += line.text.find("navigation cache") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(cache_), fs::directory_iterator()), 1) << "only the file put there";
}

TEST_F(NavigationTest, DamagedCacheIsBakedAgain) {
    ground();
    std::string file = nav().bake().cache_file;
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(40);
        f.write("garbage", 7);
        f.close();
        fs::resize_file(file, 60);
    }
    const NavBakeReport again = nav().bake();
    EXPECT_TRUE(again.has_mesh);
    EXPECT_FALSE(again.from_cache);
    EXPECT_TRUE(e().log.contains("navigation cache"));
    EXPECT_TRUE(nav().bake().from_cache) << "rewritten whole";
}

TEST_P(NavigationAgentTest, AgentMovedByHandWalksOnFromThere) {
    ground();
    nav().bake();
    NavMeshAgent* walker = agent(Vec3(20, 5, 20));
    ASSERT_TRUE(walker->set_destination(Vec3(80, 3, 20)));
    frames(10);
    walker->transform().set_position(Vec3(60, 5, 20));
    frames(1);
    EXPECT_GT(walker->transform().position().x, 59.5f);
    EXPECT_TRUE(walker->has_path());
}

TEST_F(NavigationTest, BakeLeavesOutBodiesAndWalkersButKeepsObstacles) {
    ground();
    // Pillars too tall for their tops to be in sampling range.
    box(Vec3(20, 3, 20), Vec3(6, 30, 6));
    NavMeshAgent* walker = agent(Vec3(60, 3, 60));
    walker->game_object().add_component<BoxCollider>()->set_size(Vec3(6, 30, 6));
    GameObject* crate = box(Vec3(40, 3, 40), Vec3(6, 30, 6));
    crate->add_component<Rigidbody>()->set_is_kinematic(true);
    nav().bake();
    struct Case {
        Vec3 at;
        bool walkable;
    };
    for (Case c : {Case{Vec3(20, 3, 20), false}, Case{Vec3(60, 3, 60), true}, Case{Vec3(40, 3, 40), true}}) {
        NavMeshHit hit;
        ASSERT_TRUE(nav().sample_position(c.at, hit, 10, kAllAreas));
        Vec3 d = hit.position - c.at;
        EXPECT_EQ(glm::length(Vec3(d.x, 0, d.z)) < 0.5f, c.walkable) << c.at.x;
    }
}

TEST_P(NavigationAgentTest, TeleportPutsTheAgentDownAtRest) {
    ground();
    nav().bake();
    NavMeshAgent* walker = agent(Vec3(20, 5, 20));
    ASSERT_TRUE(walker->set_destination(Vec3(80, 3, 20)));
    frames(30);
    ASSERT_GT(glm::length(walker->velocity()), 1);
    walker->transform().set_position(walker->transform().position() + Vec3(0.5f, 0, 0));
    nav().object_teleported(walker->game_object());
    EXPECT_EQ(walker->velocity(), Vec3(0));
    EXPECT_TRUE(walker->has_path()) << "still on its way";
}

TEST_P(NavigationAgentTest, AgentWithAFallingBodyStaysOnTheMesh) {
    ground();
    nav().bake();
    NavMeshAgent* walker = agent(Vec3(20, 5, 20));
    walker->game_object().add_component<CapsuleCollider>()->set_center(Vec3(0, 1, 0));
    auto* body = walker->game_object().add_component<Rigidbody>();
    body->set_constraints(kFreezeRotation);
    body->add_force(Vec3(0, -200, 0));
    ASSERT_TRUE(walker->set_destination(Vec3(60, 3, 20)));
    for (int i = 0; i < 60 * 20 && walker->has_path(); ++i) frames(1);
    EXPECT_FALSE(walker->has_path());
    Vec3 p = walker->transform().position();
    EXPECT_NEAR(p.x, walker->destination().x, 0.3f);
    NavMeshHit hit;
    ASSERT_TRUE(nav().sample_position(p, hit, 1, kAllAreas));
    EXPECT_LT(hit.distance, 0.3f) << "on the mesh, not sunk below it";
}

// The agent sets its object's height, so the body does not fall a step and get lifted back every
// frame: it moves only across while it walks, comes to rest (asleep) once it stands, and falls
// again when the agent lets go.
TEST_P(NavigationAgentTest, AnAgentHoldsItsBodysHeightUntilItLetsGo) {
    ground();
    nav().bake();
    GameObject* wolf = e().world.create("Wolf");  // made as a wolf is: body first, then agent
    wolf->transform().set_position(Vec3(20, 5, 20));
    auto* body = wolf->add_component<Rigidbody>();
    body->set_mass(30);
    body->set_constraints(kFreezeRotation);
    wolf->add_component<CapsuleCollider>()->set_center(Vec3(0, 1, 0));
    NavMeshAgent* walker = wolf->add_component<NavMeshAgent>();
    ASSERT_TRUE(walker->set_destination(Vec3(30, 3, 20)));
    float fastest_fall = 0;
    for (int i = 0; i < 60 * 10 && walker->has_path(); ++i) {
        body->add_force(Vec3(0, -200, 0));
        frames(1);
        fastest_fall = std::max(fastest_fall, -body->velocity().y);
    }
    ASSERT_FALSE(walker->has_path());
    EXPECT_EQ(fastest_fall, 0);
    frames(60 * 3);
    EXPECT_TRUE(body->is_sleeping()) << "standing still, it rests";

    walker->set_enabled(false);
    body->transform().set_position(body->transform().position() + Vec3(0, 3, 0));
    frames(20);
    EXPECT_LT(body->velocity().y, -1) << "let go, it falls";
}
// A world root shifted the way far travel shifts it: the mesh goes with the root without a new bake.
TEST_F(NavigationTest, SamplingAndReachabilityFollowTheWorldRoot) {
    GameObject* root = e().world.create("World");
    ground(root);
    box(Vec3(48, 3, 48), Vec3(8, 6, 8), root);
    box(Vec3(200, 20, 200), Vec3(20, 1, 20), root);  // a platform nobody can walk to
    ASSERT_TRUE(nav().bake().has_mesh);
    NavMeshHit before;
    ASSERT_TRUE(nav().sample_position(Vec3(40, 6, 20), before, 6, kAllAreas));

    const Vec3 shift(-100.5f, 0, 30);
    root->transform().set_position(shift);
    NavMeshHit after;
    ASSERT_TRUE(nav().sample_position(Vec3(40, 6, 20) + shift, after, 6, kAllAreas));
    EXPECT_NEAR(glm::length(after.position - (before.position + shift)), 0, 1e-3f);
    EXPECT_NEAR(after.distance, before.distance, 1e-3f);
    EXPECT_FALSE(nav().sample_position(Vec3(40, 6, 20), after, 6, kAllAreas)) << "the ground has left that spot";
    EXPECT_TRUE(nav().reachable(Vec3(20, 5, 20) + shift, Vec3(70, 3, 70) + shift));
    EXPECT_FALSE(nav().reachable(Vec3(20, 5, 20) + shift, Vec3(200, 20.5f, 200) + shift));
}

TEST_F(NavigationTest, MeshOfCollidersUnderSeveralRootsStaysWhereItWasBaked) {
    GameObject* ground_root = ground();
    box(Vec3(48, 3, 48), Vec3(8, 6, 8));
    nav().bake();
    ground_root->transform().set_position(Vec3(-100, 0, 0));
    NavMeshHit hit;
    EXPECT_TRUE(nav().sample_position(Vec3(40, 6, 20), hit, 6, kAllAreas));
}

// One walker moves with the world, the other stands outside it: both reach their goals, which moved
// with the world, and the one inside keeps its path across the shift without being put down anew.
TEST_P(NavigationAgentTest, AgentsWalkingAcrossAShiftReachTheirGoals) {
    GameObject* root = e().world.create("World");
    ground(root);
    box(Vec3(48, 3, 48), Vec3(8, 6, 8), root);
    nav().bake();
    NavMeshAgent* inside = agent(Vec3(30, 5, 30), root);
    NavMeshAgent* outside = agent(Vec3(30, 5, 40));
    inside->set_speed(6);
    outside->set_speed(6);
    ASSERT_TRUE(inside->set_destination(Vec3(70, 3, 70)));
    ASSERT_TRUE(outside->set_destination(Vec3(60, 3, 80)));
    frames(60);
    ASSERT_TRUE(inside->has_path());
    Vec3 goals[] = {inside->destination(), outside->destination()};
    Vec3 was = inside->transform().position();
    Vec3 velocity = inside->velocity();
    Vec3 outside_was = outside->transform().position();

    const Vec3 shift(-40, 0, 20);
    root->transform().set_position(shift);
    frames(1);
    EXPECT_LT(glm::length(inside->transform().position() - (was + shift)), 0.3f) << "carried along";
    EXPECT_GT(glm::dot(inside->velocity(), velocity), 0.5f * glm::dot(velocity, velocity)) << "still under way";
    EXPECT_NEAR(glm::length(inside->destination() - (goals[0] + shift)), 0, 1e-3f);
    Vec3 moved = outside->transform().position() - outside_was;
    EXPECT_LT(glm::length(Vec3(moved.x, 0, moved.z)), 0.3f) << "stays where it stood";
    EXPECT_TRUE(outside->has_path());

    NavMeshAgent* walkers[] = {inside, outside};
    for (int i = 0; i < 60 * 30 && (inside->has_path() || outside->has_path()); ++i) frames(1);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FALSE(walkers[k]->has_path()) << k;
        Vec3 off = walkers[k]->transform().position() - (goals[k] + shift);
        EXPECT_LT(glm::length(Vec3(off.x, 0, off.z)), 1.5f) << k;  // the crowd coasts a little past the goal
    }
}

// Small tiles and a winding way between walls: the path is too long to be found whole at once, or to
// fit a crowd agent's corridor. The agent walks the part found, finds the rest from there, and arrives.
TEST_P(NavigationAgentTest, AnAgentWalksAPathTooLongToFindWholeToItsEnd) {
    nav().settings().tile_cells = 8;
    ground();
    for (int k = 1; k <= 11; ++k) box(Vec3(k % 2 ? 53 : 43, 3, k * 8.0f), Vec3(86, 8, 1));
    nav().bake();
    NavMeshAgent* walker = agent(Vec3(2, 5, 2));
    walker->set_speed(20);
    walker->set_acceleration(100);
    ASSERT_TRUE(walker->set_destination(Vec3(94, 3, 94)));
    Vec3 target = walker->destination();
    for (int i = 0; i < 60 * 90 && walker->has_path(); ++i) frames(1);
    EXPECT_FALSE(walker->has_path());
    Vec3 off = walker->transform().position() - target;
    EXPECT_LT(glm::length(Vec3(off.x, 0, off.z)), 0.5f);
}

// Coming near the camera an agent leaves its own walk for the crowd; going far it leaves the crowd.
// Either way it walks on to the same destination at its pace, and arrives.
TEST_F(NavigationTest, AgentsCrossingTheCamerasRangeWalkOnToTheSameDestination) {
    ground();
    nav().bake();
    camera(Vec3(-20, 10, 48));  // agents join the crowd nearer than x = 40, leave it beyond x = 50
    struct Walk {
        const char* what;
        Vec3 from, to;
        NavMeshAgent* agent = nullptr;
        Vec3 goal{0};
        float slowest = 1e9f;
    };
    Walk walks[] = {{"coming near", Vec3(88, 5, 44), Vec3(8, 3, 44)}, {"going far", Vec3(8, 5, 52), Vec3(88, 3, 52)}};
    for (Walk& w : walks) {
        w.agent = agent(w.from);
        w.agent->set_speed(4);
        ASSERT_TRUE(w.agent->set_destination(w.to)) << w.what;
        w.goal = w.agent->destination();
    }
    for (int i = 0; i < 60 * 40 && (walks[0].agent->has_path() || walks[1].agent->has_path()); ++i) {
        frames(1);
        for (Walk& w : walks) {
            if (!w.agent->has_path()) continue;
            EXPECT_EQ(w.agent->destination(), w.goal) << w.what;
            // Under way: past its start, not yet slowing at the end.
            if (i > 60 && w.agent->remaining_distance() > 3)
                w.slowest = std::min(w.slowest, glm::length(w.agent->velocity()));
        }
    }
    for (Walk& w : walks) {
        EXPECT_FALSE(w.agent->has_path()) << w.what << ": arrived";
        Vec3 off = w.agent->transform().position() - w.goal;
        EXPECT_LT(glm::length(Vec3(off.x, 0, off.z)), 1.0f) << w.what;
        EXPECT_GT(w.slowest, 0.7f * 4) << w.what << ": never slowed down on the way";
    }
}

// A thousand walkers, more than the crowd first holds: each one takes its destination and walks
// towards it, those placed before the crowd grew as well as those after, those near the camera
// (steering round each other) as well as those far from it.
TEST_F(NavigationTest, AThousandWalkersEachTakeTheirDestinationAndWalkTowardsIt) {
    ground();
    nav().bake();
    camera(Vec3(4, 10, -40));
    struct Walk {
        NavMeshAgent* agent;
        Vec3 from, to;
    };
    std::vector<Walk> walks;
    for (int i = 0; i < 1000; ++i) {
        Vec3 at(4 + float(i % 40) * 2.2f, 4, 10 + float(i / 40) * 2.2f);
        Vec3 to = at + (i % 2 ? Vec3(0, 0, 6) : Vec3(0, 0, -6));
        NavMeshAgent* a = agent(at);
        a->set_speed(3);
        walks.push_back({a, a->transform().position(), to});
        EXPECT_TRUE(a->set_destination(to)) << i;
    }
    frames(120);
    int stood = 0;
    for (const Walk& w : walks) {
        Vec3 p = w.agent->transform().position();
        float before = glm::length(Vec3(w.to.x - w.from.x, 0, w.to.z - w.from.z));
        float now = glm::length(Vec3(w.to.x - p.x, 0, w.to.z - p.z));
        stood += now > before - 1.5f;
    }
    EXPECT_EQ(stood, 0);
}

}  // namespace wc::test
