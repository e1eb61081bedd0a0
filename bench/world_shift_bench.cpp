// What a shift of the world root costs: one frame of physics and navigation for a world like the
// play scene (a 300 x 300 terrain, obstacles, bodies and 60 walking agents, all under one root),
// with the root standing still, against the same frame with the root shifted by 100 first.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"

namespace {

namespace fs = std::filesystem;

struct World {
    World() : engine(config()) {
        // Cleared before navigation is given the folder, so the bake below cannot pick up a mesh
        // from an earlier run.
        fs::remove_all(cache);
        nav = engine.system<wc::Navigation>();
        nav->set_cache_dir(cache.string());
        root = engine.world.create("World");
        wc::GameObject* ground = engine.world.create("Terrain", root);
        ground->transform().set_position(wc::Vec3(-150, 0, -150));
        terrain = ground->add_component<wc::Terrain>();
        terrain->size = wc::Vec3(300, 20, 300);
        terrain->resolution = 257;
        terrain->rebuild();
        std::mt19937 random(3);
        // The ground runs from -150 to 150, so everything placed stays at least 20 units inside
        // its edges.
        std::uniform_real_distribution<float> across(-130, 130);
        auto somewhere = [&] {
            wc::Vec3 p(across(random), 0, across(random));
            p.y = terrain->sample_height(p);
            return p;
        };
        // Order matters here: the rocks stand before the bake, so the mesh can take them into
        // account, while the crates and walkers come after it and cannot leave a mark in it.
        for (int i = 0; i < 20; ++i) {
            wc::GameObject* rock = engine.world.create("Rock", root);
            rock->transform().set_position(somewhere());
            rock->add_component<wc::BoxCollider>()->set_size(wc::Vec3(2, 2, 2));
        }
        nav->bake();
        for (int i = 0; i < 20; ++i) {
            wc::GameObject* crate = engine.world.create("Crate", root);
            // Dropped from 3 units up, so the first frames include falling bodies.
            crate->transform().set_position(somewhere() + wc::Vec3(0, 3, 0));
            crate->add_component<wc::CapsuleCollider>();
            crate->add_component<wc::Rigidbody>();
        }
        for (int i = 0; i < 60; ++i) {
            wc::GameObject* o = engine.world.create("Walker", root);
            o->transform().set_position(somewhere());
            auto* a = o->add_component<wc::NavMeshAgent>();
            a->set_destination(somewhere());
        }
    }
    ~World() { fs::remove_all(cache); }
    static wc::EngineConfig config() {
        wc::EngineConfig c;
        c.content_dir = WC_CONTENT_DIR;
        c.systems = wc::engine_systems();
        return c;
    }
    // Calls the two systems directly, so that each iteration holds exactly one physics step and
    // one navigation update, though the two advance by different times, 0.02 s and 1/60 s.
    void frame() {
        engine.system<wc::PhysicsWorld>()->fixed_step(0.02f);
        nav->advance(1.0f / 60.0f);
    }

    // Stands before the engine because the constructor and the destructor body both use it while
    // the engine is alive.
    fs::path cache = fs::temp_directory_path() / "wc-world-shift-bench";
    wc::Engine engine;
    wc::Navigation* nav = nullptr;
    wc::GameObject* root = nullptr;
    wc::Terrain* terrain = nullptr;
};

void BM_FrameStill(benchmark::State& state) {
    World w;
    for (auto _ : state) w.frame();
}

// Back and forth by 100, so the world stays where it is on the whole.
void BM_FrameAfterAShift(benchmark::State& state) {
    World w;
    // Flips sign each round: the root's x goes 0, 100, 0, 100, so it never drifts far enough for
    // float precision to matter.
    float side = 1;
    for (auto _ : state) {
        w.root->transform().set_position(w.root->transform().position() + wc::Vec3(100 * side, 0, 0));
        // Every system is told right after the move and before the frame runs, so none of them
        // first meets the new positions during its own update. The move and these calls are inside
        // the timed loop and are part of the cost of a shift.
        for (auto& system : w.engine.systems()) system->object_shifted(*w.root);
        side = -side;
        w.frame();
    }
}

// The difference between the two results is the price of one shift.
BENCHMARK(BM_FrameStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAfterAShift)->Unit(benchmark::kMicrosecond);

}  // namespace
