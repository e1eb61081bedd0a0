// A crowd of 60 agents walking a 512 x 512 unit terrain, each sent to a new random point when it
// arrives: the cost of one frame of navigation (the crowd update and moving the objects).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/terrain/Terrain.h"

namespace {

namespace fs = std::filesystem;

void BM_CrowdFrame(benchmark::State& state) {
    wc::EngineConfig config;
    config.content_dir = WC_CONTENT_DIR;
    config.systems = wc::engine_systems();
    wc::Engine engine(config);
    fs::path cache = fs::temp_directory_path() / "wc-nav-crowd-bench";
    auto& nav = *engine.system<wc::Navigation>();
    nav.set_cache_dir(cache.string());
    auto* terrain = engine.world.create("Terrain")->add_component<wc::Terrain>();
    terrain->size = wc::Vec3(512, 40, 512);
    terrain->resolution = 513;
    terrain->rebuild();
    // Baked once, after the terrain has its heights and before the loop, so the frames below pay
    // for walking only.
    nav.bake();

    std::mt19937 random(3);
    // The terrain spans 0 to 512 on both axes, so starts and targets stay at least 20 units from
    // its edges. The fixed seed repeats the same sequence of points in each run.
    std::uniform_real_distribution<float> across(20, 492);
    auto somewhere = [&] {
        wc::Vec3 p(across(random), 0, across(random));
        p.y = terrain->sample_height(p);
        return p;
    };
    std::vector<wc::NavMeshAgent*> agents;
    for (int i = 0; i < int(state.range(0)); ++i) {
        wc::GameObject* o = engine.world.create("Walker");
        o->transform().set_position(somewhere());
        auto* a = o->add_component<wc::NavMeshAgent>();
        a->set_speed(4);
        a->set_destination(somewhere());
        agents.push_back(a);
    }
    long arrivals = 0;
    for (auto _ : state) {
        // Navigation is advanced directly instead of through engine.step, which keeps the other
        // systems out of the figure.
        nav.advance(1.0f / 60.0f);
        for (auto* a : agents)
            if (!a->has_path()) {
                // Choosing a target, with its height sample, happens inside the timed loop, so a
                // frame in which several agents need one costs more.
                a->set_destination(somewhere());
                ++arrivals;
            }
    }
    state.counters["agents"] = double(agents.size());
    // A total over all iterations, not a rate per frame: it grows with the length of the run.
    state.counters["arrivals"] = double(arrivals);
    fs::remove_all(cache);
}

BENCHMARK(BM_CrowdFrame)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
