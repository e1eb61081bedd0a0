#include "app/HeadlessRunner.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "app/EngineSetup.h"

namespace wc {

long peak_memory_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int run_headless(const Options& options) {
    auto engine = make_engine(options, true);
    if (!engine->ok()) {
        std::fprintf(stderr, "%s\n", engine->error().c_str());
        return 2;
    }
    std::string scene = options.scene.empty() ? "0" : options.scene;
    std::string error;
    // A scene file (fixtures, measurements) instead of a scene of the build list.
    const bool is_file = scene.size() > 5 && scene.compare(scene.size() - 5, 5, ".json") == 0;
    int index = is_file ? -1 : engine->scenes.index_of(scene);
    if (!is_file && index < 0) {
        std::fprintf(stderr, "--scene: no scene \"%s\"\n", scene.c_str());
        return 2;
    }
    if (!(is_file ? engine->scenes.load_file_now(scene, error) : engine->scenes.load_now(index, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const double frame_time = 1.0 / options.fps.value_or(60.0);
    const long long max_frames = options.frames.value_or(options.seconds ? -1 : 600);
    auto start = std::chrono::steady_clock::now();
    long long frames = 0;
    while (!engine->device.quit_requested) {
        if (max_frames >= 0 && frames >= max_frames) break;
        if (options.seconds && engine->time.unscaled_time() >= *options.seconds - 1e-9) break;
        engine->step(frame_time);
        ++frames;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("headless: %lld frames, %.2f s simulated, %.3f s wall, peak memory %ld KiB\n", frames,
                engine->time.unscaled_time(), wall, peak_memory_kb());
    return 0;
}

}  // namespace wc
