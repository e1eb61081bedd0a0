#pragma once
// One running game: the world, time, scheduler, scenes, services and engine systems.
// The frame order is fixed here (see step()), and every later module relies on it.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/core/Device.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Project.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"
#include "platform/core/WorkerPool.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

namespace wc {

struct EngineConfig {
    std::string content_dir;  // holds project.json, scenes/, prefabs/, controllers/
    // Instead of the folder's project.json and files (tests, tools): the project, and the documents
    // its scenes, prefabs and controllers are read from; content_dir may then stay empty.
    std::optional<Project> project;
    ContentFiles content_files;
    std::string data_dir;  // holds prefs.db and analytics.db; empty keeps both in memory
    uint64_t seed = 1;
    bool headless = true;
    bool verbose = false;
    int deterministic_load_frames = 6;  // headless background loads take this many frames; 0: real time
    // The systems, in frame order: engine_systems() (platform/modules) for the game's; none for a
    // bare engine of scenes, objects and time.
    SystemList systems;
};

class Engine {
public:
    // On failure (no project file) ok() is false and error() says why.
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Content read after construction (the ad settings) that the run cannot go on with.
    void set_error(std::string error) { error_ = std::move(error); }
    const EngineConfig& config() const { return config_; }

    // One frame of `real_seconds` in the frame order of docs/design.md; while a system holds
    // the screen, only that system advances and no game time passes.
    void step(double real_seconds);
    // Whether a system holds the screen now (the front end then draws nothing of the game over it).
    bool screen_held() const;

    template <class T>
    T* system() const {
        for (size_t i = 0; i < system_types_.size(); ++i)
            if (system_types_[i] == typeid(T)) return static_cast<T*>(systems_[i].get());
        return nullptr;
    }
    const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }
    // The systems' names, in the order every frame reaches them.
    const std::vector<std::string>& system_names() const { return system_names_; }

    // Wall time the last frame's commits of the stores took (the commit step), for --fps-log.
    double store_seconds() const { return store_seconds_; }
    // Shown to the player: why progress is not being saved (empty while it is), and the warning
    // of a damaged store moved aside at start.
    const std::string& saving_problem() const { return saving_problem_; }
    const std::string& store_moved_aside() const { return store_moved_aside_; }

    EngineConfig config_;
    Log log;
    Time time;
    Random random;
    Device device;
    Project project;
    ContentLibrary content{project, config_.content_dir, config_.content_files};
    Prefs prefs;
    Analytics analytics;
    Scheduler scheduler{time, log};
    // Shares out the loads' and bakes' parallel work; outlives the scenes, whose background load
    // may still be using it as the engine ends.
    WorkerPool workers;
    // What enters the simulation from outside its frame steps, for recording and replaying a play.
    Journal journal{*this};

private:
    void commit_stores();
    void report_saving_problem();

    std::string error_;
    double store_seconds_ = 0;
    std::string saving_problem_;
    std::string store_moved_aside_;
    bool analytics_dropping_told_ = false;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<std::type_index> system_types_;
    std::vector<std::string> system_names_;

public:
    // Declared last: objects die before the systems and services they use.
    World world{*this};
    SceneManager scenes{*this};
};

}  // namespace wc
