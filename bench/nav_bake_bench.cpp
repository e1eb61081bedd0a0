// Baking the navigation mesh of a 512 x 512 unit terrain, and loading it again from the cache.
// Budget: a bake under 2 s, a cached load under 100 ms (the scene load waits for either).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"
#include "platform/nav/Navigation.h"
#include "platform/terrain/Terrain.h"

namespace {

namespace fs = std::filesystem;

struct BigTerrain {
    // Members are built in the order they are declared, so the cache path exists before the
    // engine. The body empties that folder before the navigation system is pointed at it.
    BigTerrain() : engine(config()) {
        fs::remove_all(cache);
        engine.system<wc::Navigation>()->set_cache_dir(cache.string());
        auto* t = engine.world.create("Terrain")->add_component<wc::Terrain>();
        t->size = wc::Vec3(512, 40, 512);
        // 513 samples a side leave 512 cells over 512 units, so one cell spans 1 unit.
        t->resolution = 513;
        t->seed = 11;
        t->rebuild();
    }
    ~BigTerrain() { fs::remove_all(cache); }
    static wc::EngineConfig config() {
        wc::EngineConfig c;
        c.content_dir = WC_CONTENT_DIR;
        c.systems = wc::engine_systems();
        return c;
    }
    // The name is fixed, so a folder left behind by an interrupted run is met again; the
    // constructor clears it for that reason.
    fs::path cache = fs::temp_directory_path() / "wc-nav-bake-bench";
    wc::Engine engine;
};

void report(benchmark::State& state, const wc::NavBakeReport& r) {
    state.counters["tiles"] = r.tiles;
    state.counters["polygons"] = r.polygons;
    state.counters["from_cache"] = r.from_cache;
}

void BM_BakeTerrain512(benchmark::State& state) {
    BigTerrain world;
    auto& nav = *world.engine.system<wc::Navigation>();
    wc::NavBakeReport last;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied with the clock stopped: otherwise the second and third bakes could load the
        // first one's result and the mean would mix two kinds of work.
        fs::remove_all(world.cache);
        state.ResumeTiming();
        last = nav.bake();
    }
    report(state, last);
}

void BM_LoadCachedTerrain512(benchmark::State& state) {
    BigTerrain world;
    auto& nav = *world.engine.system<wc::Navigation>();
    // This untimed bake fills the cache for the timed ones; the from_cache counter of the last
    // bake shows whether they used it.
    nav.bake();
    wc::NavBakeReport last;
    for (auto _ : state) last = nav.bake();
    report(state, last);
}

BENCHMARK(BM_BakeTerrain512)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadCachedTerrain512)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
