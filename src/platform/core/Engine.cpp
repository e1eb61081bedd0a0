/*
 * Builds one engine from its config, runs its frames and shuts it down. The constructor resets
 * shared state, takes the project, opens both stores and makes the systems in config order; a
 * project that fails to load only sets the error, so callers check ok() first. step() runs scene
 * loading, physics, input, scripts, systems and destruction in a fixed order, then commits the
 * stores, so what a frame wrote is saved with that frame. Saving trouble is logged when it
 * changes, not on every frame.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/core/ClassWide.h"

namespace wc {

const char* platform_name(Platform p) {
    switch (p) {
        case Platform::Android: return "android";
        case Platform::Ios: return "ios";
        default: return "desktop";
    }
}

// Takes exactly the names platform_name gives. On any other text it returns false and leaves `out`
// as it was.
bool parse_platform(const std::string& text, Platform& out) {
    if (text == "android") out = Platform::Android;
    else if (text == "ios") out = Platform::Ios;
    else if (text == "desktop") out = Platform::Desktop;
    else return false;
    return true;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    log.set_verbose(config_.verbose);
    log.set_limit(4096);  // a long session keeps the newest lines only; --verbose prints them all
    random.seed(config_.seed);
    // Comes before the systems are made, so what their constructors put in class-wide values is
    // kept.
    ClassWideValue::reset_all();
    std::string error;
    if (config_.project) project = *config_.project;
    else if (!project.load(config_.content_dir + "/project.json", error)) error_ = error;

    auto open_store = [&](auto& store, const char* file) {
        std::string path = ":memory:";
        if (!config_.data_dir.empty()) {
            std::error_code ec;
            // With the error_code a folder that cannot be made does not throw; opening the store
            // is still tried.
            std::filesystem::create_directories(config_.data_dir, ec);
            path = config_.data_dir + "/" + file;
        }
        auto result = store.open(path);
        if (!result.warning.empty()) log.warning(result.warning);
        for (const std::string& line : result.unusable) log.warning(line);
        if (!result.ok) log.error(result.error + " (keeping the values in memory only)");
        return result;
    };
    store_moved_aside_ = open_store(prefs, "prefs.db").warning;
    for (const auto& [key, value] : project.store_defaults) prefs.set_float_default(key, value);
    open_store(analytics, "analytics.db");
    // Logs a problem found at opening before the first frame; later frames then log only a change.
    report_saving_problem();

    scenes.set_deterministic_load_frames(config_.headless ? config_.deterministic_load_frames : 0);
    for (const SystemEntry& entry : config_.systems) {
        // The three lists share one index, which system<T>() relies on. A system being made can
        // find those before it, not those after.
        systems_.push_back(entry.make(*this));
        system_types_.push_back(entry.type);
        system_names_.push_back(entry.name);
    }
}

Engine::~Engine() {
    // The order matters: the loader's worker must be done before the world goes, and the world is
    // cleared before the commit so that values written meanwhile are saved. The systems go last,
    // while the world and scenes members still exist.
    scenes.wait_for_worker();
    world.clear();
    prefs.commit();
    if (!prefs.flush())
        std::fprintf(stderr, "wildclan: %zu change(s) of this run could not be saved: %s\n", prefs.unsaved_changes(),
                     prefs.saving_problem().c_str());
    prefs.close();
    if (analytics.dropped_events() > 0)
        std::fprintf(
            stderr,
            "wildclan: %llu analytics event(s) of this run were dropped, the oldest first, while the disk took none\n",
            static_cast<unsigned long long>(analytics.dropped_events()));
    analytics.close();
    systems_.clear();
}

bool Engine::screen_held() const {
    return std::any_of(systems_.begin(), systems_.end(), [](const auto& s) { return s->holds_screen(); });
}

void Engine::step(double real_seconds) {
    journal.begin_step(real_seconds);
    // As a destructor it closes the journal's frame on both ways out of step(), after the stores
    // are committed.
    struct StepEnd {
        Journal& journal;
        ~StepEnd() { journal.end_step(); }
    } step_end{journal};
    // Pending loads, physics, hooks and destruction all wait here, but the stores are still
    // committed.
    if (screen_held()) {
        time.begin_held_frame(real_seconds);
        for (auto& s : systems_)
            if (s->holds_screen()) s->advance(0);
        commit_stores();
        return;
    }
    // Scene load: a pending load takes effect.
    scenes.apply_pending();
    // Physics catches up with scaled time in fixed steps.
    int physics_steps = time.begin_frame(real_seconds);
    for (int i = 0; i < physics_steps; ++i) {
        time.begin_fixed_step();
        // The hooks run before the systems' fixed step, so what they set counts in the same step.
        world.run_fixed_update();
        for (auto& s : systems_) s->fixed_step(float(Time::kFixedStep));
        time.end_fixed_step();
    }
    // Input latches.
    for (auto& s : systems_) s->begin_frame_input();
    // Start, then update.
    world.run_start();
    world.run_update();
    // Scheduler: delayed calls, then timed sequences.
    scheduler.run_due();
    // Advance: animation and navigation.
    for (auto& s : systems_) s->advance(time.delta_time());
    // Late update.
    world.run_late_update();
    // Destruction.
    world.flush_destroyed();
    // Commit: one transaction each for what changed this frame.
    commit_stores();
}

void Engine::commit_stores() {
    auto start = std::chrono::steady_clock::now();
    prefs.commit();
    analytics.commit();
    store_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (std::string& line : prefs.take_warnings()) log.warning(std::move(line));
    // Told once per engine: the flag is not cleared, even if events are taken again.
    if (!analytics_dropping_told_ && analytics.dropped_events() > 0) {
        analytics_dropping_told_ = true;
        log.warning("analytics: the disk takes no events and " + std::to_string(Analytics::kMaxWaitingBytes >> 10) +
                    " KB of them wait; the oldest give way from now on (" + analytics.last_error() + ")");
    }
    report_saving_problem();
}

void Engine::report_saving_problem() {
    std::string problem = prefs.saving_problem();
    // A lasting problem is logged once, a different one again, and an empty text after a problem
    // means saving recovered.
    if (problem == saving_problem_) return;
    if (problem.empty()) log.warning("progress is being saved again");
    else log.error("progress is not being saved: " + problem);
    saving_problem_ = std::move(problem);
}

}  // namespace wc
