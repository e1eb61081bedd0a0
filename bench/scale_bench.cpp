// What the play world costs as it fills: 10, 100 and 1,000 wolves, wild clan members or resting
// bodies put into the play scene, each a frame of the whole simulation (behaviours, physics,
// navigation, animation; no drawing). Each case first measures the empty play world in the same
// process, so the cost per creature is (median with them - median without) / count.
// Then the engine's parts against the libraries doing the same work, in turn inside one run:
// resting bodies on a terrain (ours against Bullet with sleeping allowed) and walkers on a
// navigation mesh (ours against a Detour crowd of that size).
// Run one case per process to read its peak memory (--benchmark_filter).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <DetourCrowd.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBake.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Length in seconds of one simulated frame. Our navigation and the Detour crowd both advance by
// it, so their times cover the same amount of walking.
constexpr double kFrame = 1.0 / 60.0;
// Length in seconds of one physics step, given to our physics and to raw Bullet alike; 50 steps
// make one simulated second.
constexpr float kStep = 0.02f;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Sorts its own copy, so the caller's samples keep their order, and picks one sample without
// interpolating: 1,200 samples at 0.99 give index 1188. The index is capped at the last sample, so
// p = 1 gives the largest, and an empty list gives 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// The high-water mark of the whole process. It never falls, so a case run after a bigger one in
// the same process reports the bigger one's peak.
double peak_memory_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, hence the single division.
    return double(usage.ru_maxrss) / 1024.0;
}

// A folder for the store and the navigation cache, removed afterwards.
struct DataDir {
    // The process id keeps two benchmark processes running at once out of each other's folder.
    fs::path path = fs::temp_directory_path() / ("wc-scale-bench-" + std::to_string(::getpid()));
    DataDir() { fs::create_directories(path); }
    ~DataDir() { fs::remove_all(path); }
};

// The config takes a copy of the path, but the folder goes when dir does, so dir must outlive the
// engine made from this config.
wc::EngineConfig config(const DataDir& dir) {
    wc::EngineConfig c;
    c.content_dir = WC_CONTENT_DIR;
    c.systems = wc::engine_systems();
    c.data_dir = dir.path.string();
    return c;
}

// ---- The play world ----------------------------------------------------------------------------

enum class Kind { Wolves, ClanMembers, RestingBodies };

// The play scene loaded in an engine of its own. dir is declared before engine because members are
// built in order and destroyed in reverse: the folder exists before the engine opens it and is
// removed after the engine has gone. The fixed seed repeats the same sequence of places in every
// run.
struct PlayWorld {
    DataDir dir;
    wc::Engine engine{config(dir)};
    wc::GameObject* root = nullptr;
    wc::Terrain* terrain = nullptr;
    std::mt19937 random{7};

    PlayWorld() {
        std::string error;
        engine.prefs.set_int("lvl_load", 0);
        // A throw here still destroys the members already built, so the engine closes and the
        // folder is removed.
        if (!engine.scenes.load_now(engine.scenes.index_of("Play"), error)) throw std::runtime_error(error);
        root = engine.world.find("/World");
        terrain = wc::Terrain::active();
    }

    // A point on the ground, at least 25 units from the player (so creatures start away from it).
    wc::Vec3 somewhere() {
        // Draws from a 280-unit square and draws again when the point falls within 25 units of the
        // origin, measured on the ground plane. The circle covers about 1,960 of 78,400 square
        // units, so roughly one draw in 40 is repeated.
        std::uniform_real_distribution<float> across(-140, 140);
        for (;;) {
            wc::Vec3 p(across(random), 0, across(random));
            if (glm::length(wc::Vec3(p.x, 0, p.z)) < 25) continue;
            p.y = terrain->sample_height(p);
            return p;
        }
    }

    // Puts count creatures or crates under the scene's root, each at its own random place. Calls
    // add up, since nothing placed earlier is removed.
    void add(Kind kind, int count) {
        std::string error;
        const wc::GameObject* wolf = engine.content.prefab("creature_wolf", error);
        const wc::GameObject* member = engine.content.prefab("creature_clan_member", error);
        for (int i = 0; i < count; ++i) {
            wc::Vec3 at = somewhere();
            if (kind == Kind::Wolves) engine.world.instantiate(*wolf, at, wc::identity_quat(), root);
            else if (kind == Kind::ClanMembers) engine.world.instantiate(*member, at, wc::identity_quat(), root);
            else {
                wc::GameObject* o = engine.world.create("Crate", root);
                // The crate is a unit cube placed by its centre, so 0.6 above the ground leaves
                // its underside 0.1 clear at that point and it drops into place instead of
                // starting inside the terrain.
                o->transform().set_position(at + wc::Vec3(0, 0.6f, 0));
                o->add_component<wc::BoxCollider>();
                o->add_component<wc::Rigidbody>()->set_mass(20);
            }
        }
    }

    // Steps the whole engine n times and returns each frame's seconds. It serves both as a
    // warm-up, with the result dropped, and as a measurement.
    std::vector<double> frames(int n) {
        std::vector<double> costs;
        for (int i = 0; i < n; ++i) {
            auto start = Clock::now();
            engine.step(kFrame);
            costs.push_back(seconds_since(start));
        }
        return costs;
    }
};

// Measures the same world before and after filling it, so the cost of the scene itself can be
// taken off. The steps must stay in this order: warm up, measure empty, fill, settle, measure.
void BM_PlayWorld(benchmark::State& state, Kind kind) {
    const int count = int(state.range(0));
    PlayWorld w;
    // Two simulated seconds that keep the cost of the first frames out of the empty figure.
    w.frames(120);
    const double empty = percentile(w.frames(600), 0.5);
    w.add(kind, count);
    w.frames(300);  // bodies land and settle, wanderers pick their first targets
    std::vector<double> costs;
    for (auto _ : state) {
        // Each frame is timed by hand as well, because the library reports a mean while the
        // counters need the median and the 99th percentile.
        auto start = Clock::now();
        w.engine.step(kFrame);
        costs.push_back(seconds_since(start));
    }
    const double median = percentile(costs, 0.5);
    state.counters["median_ms"] = median * 1e3;
    state.counters["p99_ms"] = percentile(costs, 0.99) * 1e3;
    state.counters["empty_ms"] = empty * 1e3;
    // Seconds to microseconds per creature: a median of 5 ms against 1 ms empty with 100 creatures
    // gives 40 us each. Noise can make it negative when the count is small.
    state.counters["us_each"] = (median - empty) / count * 1e6;
    state.counters["peak_MB"] = peak_memory_mb();
}

// A fixed 1,200 iterations is 20 simulated seconds, so every count is measured over the same
// stretch of the world's life.
BENCHMARK_CAPTURE(BM_PlayWorld, wolves, Kind::Wolves)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayWorld, clan_members, Kind::ClanMembers)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayWorld, resting_bodies, Kind::RestingBodies)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

// ---- Resting bodies: ours against Bullet -------------------------------------------------------

// The play terrain's ground, alone in an engine.
struct Ground {
    // As in PlayWorld, the folder is declared first so that it outlives the engine.
    DataDir dir;
    wc::Engine engine{config(dir)};
    wc::Terrain* terrain = nullptr;
    std::mt19937 random{11};

    Ground() {
        wc::GameObject* o = engine.world.create("Terrain");
        // With a size of 300 this corner centres the ground on the origin, from -150 to 150 on
        // both axes.
        o->transform().set_position(wc::Vec3(-150, -2.2f, -150));
        terrain = o->add_component<wc::Terrain>();
        terrain->seed = 11;
        terrain->size = wc::Vec3(300, 2, 300);
        // 129 samples a side make 128 cells, each about 2.34 units wide.
        terrain->resolution = 129;
        terrain->noise_scale = 120;
        // Called after the fields are set, since the heights sampled below are made from them.
        terrain->rebuild();
    }
    wc::Vec3 somewhere() {
        // Stays 10 units inside the ground's edge, so crates and walkers don't start at the rim.
        std::uniform_real_distribution<float> across(-140, 140);
        wc::Vec3 p(across(random), 0, across(random));
        p.y = terrain->sample_height(p);
        return p;
    }
};

// The same terrain and crates made on Bullet directly, with its own sleeping.
struct RawBullet {
    // Bullet's world keeps plain pointers to the parts it is given, so the declaration order
    // matters: the configuration, dispatcher, broadphase and solver come before the world and
    // outlive it. The shapes come before the bodies that use them for the same reason.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btHeightfieldTerrainShape> ground_shape;
    std::unique_ptr<btRigidBody> ground;  // a still body, which Bullet keeps asleep
    btBoxShape crate{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // The shape reads the heights through a pointer and does not copy them, so field must outlive
    // this object.
    RawBullet(const wc::HeightField& field, wc::Vec3 corner) {
        world.setGravity(btVector3(0, -9.81f, 0));
        auto [lo, hi] = std::minmax_element(field.heights.begin(), field.heights.end());
        ground_shape = std::make_unique<btHeightfieldTerrainShape>(field.resolution, field.resolution, field.heights.data(),
                                                                   *lo, *hi, 1, false);
        // Bullet spaces the samples one unit apart; the scale stretches them to the terrain's
        // cells and leaves the heights as they are.
        ground_shape->setLocalScaling(btVector3(field.cell_x(), 1, field.cell_z()));
        // A mass of 0 makes the body static in Bullet.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, ground_shape.get());
        // Bullet centres a heightfield on the middle of its extent and of its height range, while
        // ours starts at a corner. With the corner at (-150, -2.2, -150) and heights from 0 to 2,
        // the origin becomes (0, -1.2, 0).
        info.m_startWorldTransform.setOrigin(
            btVector3(corner.x + field.size.x / 2, corner.y + (*lo + *hi) / 2, corner.z + field.size.z / 2));
        info.m_friction = 0.8f;
        ground = std::make_unique<btRigidBody>(info);
        world.addRigidBody(ground.get());
    }
    // The bodies leave the world while it is still alive; the members are destroyed after this and
    // the world must not be left pointing at them.
    ~RawBullet() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeRigidBody(ground.get());
    }
    void add(wc::Vec3 at) {
        btVector3 inertia;
        // Without an inertia Bullet would treat the crate as unable to turn. For 20 units of mass
        // in a unit cube it is 20 / 12 * (1 + 1), about 3.33 on each axis.
        crate.calculateLocalInertia(20, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(20, nullptr, &crate, inertia);
        info.m_friction = 0.8f;
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
};

// Drops the same crates at the same places into both worlds, lets them settle, then times one step
// of each in turn, so that a slow spell of the machine falls on both.
void BM_RestingBodiesOursAgainstBullet(benchmark::State& state) {
    const int count = int(state.range(0));
    Ground ours;
    // ours is declared first and so destroyed last, which keeps the heights alive for the raw
    // shape that reads them.
    RawBullet raw(*ours.terrain->height_field(), ours.terrain->transform().position());
    auto& physics = *ours.engine.system<wc::PhysicsWorld>();
    std::vector<wc::Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        wc::Vec3 at = ours.somewhere() + wc::Vec3(0, 0.6f, 0);
        wc::GameObject* o = ours.engine.world.create("Crate");
        o->transform().set_position(at);
        o->add_component<wc::BoxCollider>();  // a unit cube, as the raw crate
        bodies.push_back(o->add_component<wc::Rigidbody>());
        bodies.back()->set_mass(20);
        raw.add(at);
    }
    for (int i = 0; i < 250; ++i) {  // five seconds to land and settle
        physics.fixed_step(kStep);
        // With 0 substeps Bullet advances once by exactly the time given, without saving up a
        // remainder, which matches one fixed_step.
        raw.world.stepSimulation(kStep, 0, kStep);
    }
    std::vector<double> ours_costs, raw_costs;
    for (auto _ : state) {
        auto start = Clock::now();
        physics.fixed_step(kStep);
        ours_costs.push_back(seconds_since(start));
        start = Clock::now();
        raw.world.stepSimulation(kStep, 0, kStep);
        raw_costs.push_back(seconds_since(start));
    }
    int asleep = 0, ours_still = 0;
    // These two counts show whether the worlds really were at rest. Ours counts a body only when
    // its velocity is exactly zero, so the slightest drift leaves it out.
    for (auto& b : raw.bodies) asleep += b->getActivationState() == ISLAND_SLEEPING;
    for (auto* b : bodies) ours_still += b->velocity() == wc::Vec3(0);
    state.counters["ours_us"] = percentile(ours_costs, 0.5) * 1e6;
    state.counters["bullet_us"] = percentile(raw_costs, 0.5) * 1e6;
    // Above 1 our step is the dearer one: 30 us against 20 us gives 1.5.
    state.counters["ratio"] = percentile(ours_costs, 0.5) / percentile(raw_costs, 0.5);
    state.counters["bullet_asleep"] = asleep;
    state.counters["ours_still"] = ours_still;
}

BENCHMARK(BM_RestingBodiesOursAgainstBullet)->Arg(10)->Arg(100)->Arg(1000)->Iterations(500)->Unit(benchmark::kMicrosecond);

// ---- Walkers: ours against a Detour crowd ------------------------------------------------------

struct CrowdDeleter {
    // A crowd from dtAllocCrowd must be released by dtFreeCrowd, not by delete.
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Gives both sides the same starts and targets, then times one navigation step of each in turn.
// The engine itself is never stepped, so other systems don't enter the figures.
void BM_WalkersOursAgainstDetour(benchmark::State& state) {
    const int count = int(state.range(0));
    Ground ours;
    auto& nav = *ours.engine.system<wc::Navigation>();
    nav.set_cache_dir((ours.dir.path / "navmesh").string());
    nav.bake();
    // Builds a second mesh from the same world and settings for the crowd. It is declared before
    // the crowd, which points to it, and so is freed after it.
    wc::detail::NavInput input = wc::detail::gather_input(ours.engine.world);
    wc::detail::BakedMesh baked;
    wc::detail::build_mesh(input, nav.settings(), ours.engine.workers, baked);
    wc::detail::NavMeshPtr mesh = wc::detail::make_nav_mesh(baked);
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    crowd->init(count, 4.0f, mesh.get());
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    // Half-sizes of the search box: a point snaps to a polygon within 2 units sideways and 4 up or
    // down.
    const float extents[3] = {2, 4, 2};

    // Ours: agents like a wolf's; Detour: the same parameters, the same starts and targets.
    dtCrowdAgentParams params{};
    // The fields not set here stay zero, including the query filter type, which is why filter 0 is
    // used for the lookups.
    params.radius = 0.4f;
    params.height = 1;
    params.maxAcceleration = 8;
    params.maxSpeed = 2;
    // With a radius of 0.4 these come to 4.8 units for neighbours and 12 for shortening the path.
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    auto send = [&](int slot, wc::Vec3 target) {
        dtPolyRef ref;
        float on[3];
        query->findNearestPoly(&target.x, extents, crowd->getFilter(0), &ref, on);
        // A reference of 0 means no polygon was near enough; that walker then gets no target.
        if (ref) crowd->requestMoveTarget(slot, ref, on);
    };
    std::vector<wc::NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        // Two draws in a fixed order, start before target, so each count repeats the same walks.
        wc::Vec3 at = ours.somewhere(), target = ours.somewhere();
        wc::GameObject* o = ours.engine.world.create("Walker");
        o->transform().set_position(at);
        auto* a = o->add_component<wc::NavMeshAgent>();
        a->set_speed(2);
        a->set_radius(0.4f);
        a->set_height(1);
        a->set_destination(target);
        agents.push_back(a);
        dtPolyRef ref;
        float on[3];
        query->findNearestPoly(&at.x, extents, crowd->getFilter(0), &ref, on);
        send(crowd->addAgent(on, &params), target);
    }
    std::vector<double> ours_costs, raw_costs;
    for (auto _ : state) {
        auto start = Clock::now();
        nav.advance(float(kFrame));
        ours_costs.push_back(seconds_since(start));
        start = Clock::now();
        crowd->update(float(kFrame), nullptr);
        raw_costs.push_back(seconds_since(start));
    }
    int moving = 0;
    // Counts walkers still under way at the end. The 300 frames are five seconds, at most 10 units
    // of walking at speed 2, so a low count would mean the timed steps had little to do.
    for (auto* a : agents) moving += glm::length(a->velocity()) > 0.1f;
    state.counters["ours_us"] = percentile(ours_costs, 0.5) * 1e6;
    state.counters["detour_us"] = percentile(raw_costs, 0.5) * 1e6;
    state.counters["ratio"] = percentile(ours_costs, 0.5) / percentile(raw_costs, 0.5);
    state.counters["ours_moving"] = moving;
}

BENCHMARK(BM_WalkersOursAgainstDetour)->Arg(10)->Arg(100)->Arg(1000)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
