// What the store costs a frame in a long session: 30 minutes of headless play of the busiest mission
// (5), the player's meters written every frame, against a file on disk. Reports the slowest frame's
// time in the store (step 10 of the frame) and the store's share of all frame time; the disk work
// itself happens on the store's writer thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"

namespace {

namespace fs = std::filesystem;

void BM_ThirtyMinutesOfMissionFive(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / "wc_store_frame_bench";
    for (auto _ : state) {
        fs::remove_all(data);
        wc::EngineConfig config;
        config.content_dir = WC_CONTENT_DIR;
        config.systems = wc::engine_systems();
        config.data_dir = data.string();
        wc::Engine engine(config);
        engine.prefs.set_int("lvl_load", 5);
        std::string error;
        if (!engine.scenes.load_now(1, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const long frames = 30 * 60 * 60;
        std::vector<double> store(static_cast<size_t>(frames));
        double frame_total = 0;
        for (long i = 0; i < frames; ++i) {
            auto start = std::chrono::steady_clock::now();
            engine.step(1.0 / 60.0);
            frame_total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            store[size_t(i)] = engine.store_seconds();
        }
        const double store_total = std::accumulate(store.begin(), store.end(), 0.0);
        std::sort(store.begin(), store.end());
        state.counters["frames"] = double(frames);
        state.counters["slowest_store_ms"] = store.back() * 1000;
        // On a busy machine the slowest few are the thread losing its core, not the store: the
        // 99.9th percentile and the count of frames over 1 ms tell the two apart.
        state.counters["store_p999_ms"] = store[store.size() * 999 / 1000] * 1000;
        state.counters["frames_over_1ms"] = double(store.end() - std::upper_bound(store.begin(), store.end(), 0.001));
        state.counters["store_share_percent"] = store_total / frame_total * 100;
        state.counters["mean_frame_ms"] = frame_total / double(frames) * 1000;
    }
    fs::remove_all(data);
}
BENCHMARK(BM_ThirtyMinutesOfMissionFive)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
