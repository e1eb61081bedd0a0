#pragma once
// The scene list, loading at once (takes effect at the next frame) and in the background.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/SceneLoader.h"

namespace wc {

class Engine;
class Time;

// A background load: parsed and built on a worker thread, activated on the main thread.
class LoadOperation {
public:
    ~LoadOperation();
    // 0..0.9 while loading, 1 once the scene is active.
    float progress() const;
    bool is_done() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    int scene_index() const { return scene_index_; }

private:
    friend class SceneManager;
    int scene_index_ = -1;
    std::thread worker_;
    std::atomic<float> build_progress_{0};
    std::atomic<bool> built_{false};
    ObjectSet objects_;
    std::string error_;
    bool failed_ = false;
    bool done_ = false;
    const Time* clock_ = nullptr;  // of the engine that loads it
    uint64_t start_frame_ = 0;
    int deterministic_frames_ = 0;  // > 0: reported progress and activation follow the frame count
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager();

    int scene_count() const;
    int active_index() const { return active_index_; }
    std::string active_name() const;
    // A build index, or a scene name; -1 when there is no such scene.
    int index_of(const std::string& name_or_index) const;

    // Takes effect at the start of the next frame. False (and an error in the log) for an unknown scene.
    bool load(int index);
    bool load(const std::string& name);
    std::shared_ptr<LoadOperation> load_async(int index);
    std::shared_ptr<LoadOperation> load_async(const std::string& name);
    // Replaces the scene right now with the objects of a scene file; false with the reason on failure.
    bool load_file_now(const std::string& path, std::string& error);
    bool load_now(int index, std::string& error);

    // Called with a scene's objects once they are built and before they become active, on the thread
    // that built them (a background load's worker): the window prepares what it draws there, so the
    // loading screen carries that work instead of the scene's first frames.
    void set_built_hook(std::function<void(const ObjectSet&)> hook) { built_hook_ = std::move(hook); }

    // Headless runs make background loads take this many frames, so runs repeat exactly.
    void set_deterministic_load_frames(int frames) { deterministic_frames_ = frames; }

    // The frame's scene-load step.
    void apply_pending();
    // A background load is due at the next frame's scene-load step but its worker is still
    // building, so that step would wait for it. A window skips stepping the engine meanwhile and
    // keeps drawing; the load still lands on the same frame of the game.
    bool due_load_still_building() const;

    // Why the last scene load asked for by the game (plain or background) failed; empty once a
    // scene loads. Runners show it: a notice on the menu, or the exit message of a headless run.
    const std::string& load_failure() const { return load_failure_; }

    // Waits for a background load's worker to end: the engine calls it before its systems go,
    // as the worker hands them the scene it built.
    void wait_for_worker();

private:
    // Hands a scene's built objects to the systems and the built hook, on the thread that built them.
    void built(const ObjectSet& objects);
    void activate(ObjectSet objects, int index);

    Engine& engine_;
    int active_index_ = -1;
    int pending_index_ = -1;
    std::shared_ptr<LoadOperation> pending_async_;
    int deterministic_frames_ = 0;
    std::function<void(const ObjectSet&)> built_hook_;
    std::string load_failure_;
};

}  // namespace wc
