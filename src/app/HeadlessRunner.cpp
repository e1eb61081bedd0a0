#include "app/HeadlessRunner.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <cstdio>

#include "app/FirstScene.h"
#include "app/FrameTimeLog.h"
#include "drivers/Monkey.h"
#include "launch/EngineSetup.h"
#include "launch/Recording.h"

namespace wc {

long peak_memory_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

namespace {

// A soak run ends well when memory stayed within 10 % of what it held once warmed up, and the store
// still opens. Memory climbs for the first minutes as every scene, sound and path cache is first used
// (about 4 % by the tenth minute); a leak keeps climbing after that.
int finish_soak(Engine& engine, long warmed_up_memory) {
    int status = 0;
    long peak = peak_memory_kb();
    if (warmed_up_memory > 0) {
        double growth = double(peak - warmed_up_memory) / double(warmed_up_memory) * 100.0;
        std::printf("soak: peak memory %ld KiB against %ld KiB once warmed up (%+.1f %%)\n", peak, warmed_up_memory, growth);
        if (growth > 10.0) {
            std::fprintf(stderr, "soak: memory grew by more than 10 %%\n");
            status = 1;
        }
    }
    if (!engine.config().data_dir.empty()) {
        engine.prefs.close();  // a second reader of the folder could only read, not check a clean open
        const std::string path = engine.config().data_dir + "/prefs.db";
        std::error_code ec;
        // A disk full from the first frame never held a store: there is nothing to find damaged.
        const bool never_stored = !std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0;
        Prefs reader;
        auto opened = reader.open(path);
        if (never_stored && !opened.ok && opened.warning.empty()) {
            std::printf("soak: nothing could be stored, so no store to check: %s\n", opened.error.c_str());
        } else if (!opened.ok || !opened.warning.empty()) {
            std::fprintf(stderr, "soak: the store does not open cleanly: %s%s\n", opened.error.c_str(),
                         opened.warning.c_str());
            status = 1;
        } else {
            std::printf("soak: the store opens cleanly\n");
        }
    }
    return status;
}

}  // namespace

int run_headless(const Options& options) {
    auto engine = make_engine(options, true);
    if (!engine->ok()) {
        std::fprintf(stderr, "%s\n", engine->error().c_str());
        return 2;
    }
    std::string error;
    std::optional<FirstScene> scene = FirstScene::prepare(*engine, options, error);
    if (!scene) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::optional<Recording> recording;
    if (!options.record.empty()) recording.emplace(*engine, options, scene->name, options.monkey ? "monkey" : "headless");
    if (!scene->load(*engine, error)) {
        std::fprintf(stderr, "wildclan: %s\n", error.c_str());
        return 2;
    }
    const double frame_time = 1.0 / options.fps.value_or(60.0);
    const long long max_frames = options.frames.value_or(options.seconds ? -1 : 600);
    std::unique_ptr<Monkey> monkey;
    if (options.monkey) monkey = std::make_unique<Monkey>(*engine, options.seed.value_or(1), options.monkey_journal);
    auto start = std::chrono::steady_clock::now();
    long long frames = 0;
    long warmed_up_memory = 0;
    // Warmed up after a tenth of a timed run, and never before its first minute.
    const double warm_up_seconds = std::max(60.0, options.seconds.value_or(0) / 10);
    FrameTimeLog frame_costs;  // wall time of each simulated frame
    FrameTimeLog store_costs;  // the part of it spent handing the frame's changes to the stores
    // Journal frames whose commit the store has not yet written, by the commit's number.
    std::deque<std::pair<uint64_t, long long>> unsaved_journal;
    while (!engine->device.quit_requested) {
        if (max_frames >= 0 && frames >= max_frames) break;
        if (options.seconds && engine->time.unscaled_time() >= *options.seconds - 1e-9) break;
        if (monkey) monkey->before_frame();
        auto frame_start = std::chrono::steady_clock::now();
        engine->step(frame_time);
        if (!engine->scenes.load_failure().empty()) {
            std::fprintf(stderr, "wildclan: %s\n", engine->scenes.load_failure().c_str());
            return 2;
        }
        if (options.fps_log) {
            frame_costs.add(std::chrono::duration<double>(std::chrono::steady_clock::now() - frame_start).count());
            store_costs.add(engine->store_seconds());
        }
        if (monkey) {
            monkey->after_frame();
            // Printed once the store has written the frame's commit, so a reader knows it is on disk.
            if (options.monkey_journal) {
                unsaved_journal.emplace_back(engine->prefs.commit(), monkey->journal_frame());
                uint64_t saved = engine->prefs.saved_through();
                while (!unsaved_journal.empty() && unsaved_journal.front().first <= saved) {
                    std::printf("committed %lld\n", unsaved_journal.front().second);
                    unsaved_journal.pop_front();
                }
                std::fflush(stdout);
            }
        }
        ++frames;
        if (!warmed_up_memory && engine->time.unscaled_time() >= warm_up_seconds) warmed_up_memory = peak_memory_kb();
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    recording.reset();  // saved with the state the play reached, before the soak's checks close the store
    std::printf("headless: %lld frames, %.2f s simulated, %.3f s wall, peak memory %ld KiB\n", frames,
                engine->time.unscaled_time(), wall, peak_memory_kb());
    if (options.fps_log) {
        std::printf("%s\n", frame_costs.format().c_str());
        std::printf("%s\n", store_costs.format_share("store", frame_costs).c_str());
    }
    if (monkey) {
        std::printf("monkey: %d taps on controls, %d scene changes\n", monkey->taps(), monkey->scene_changes());
        return finish_soak(*engine, warmed_up_memory);
    }
    return 0;
}

}  // namespace wc
