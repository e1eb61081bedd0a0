#pragma once
// Records a play: from its start, everything that enters the engine's simulation (see Journal),
// with what a replay needs to begin where it began.
#include <string>

#include <nlohmann/json.hpp>

#include "launch/CommandLine.h"
#include "launch/ReplayFile.h"

namespace wc {

class Engine;
class Prefs;

class Recording {
public:
    // Starts recording now, before `first_scene` (a build index, a name or a scene file) is loaded:
    // the header keeps the build, the engine's settings and the store as it stands. `source` says
    // what played ("window", "headless", "autoplay"). With --record FILE, the recording is saved
    // there when this object goes (every way a run ends, a failing one too), with a line saying so.
    Recording(Engine& engine, const Options& options, const std::string& first_scene, const std::string& source);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Everything recorded so far, ending with the state it led to.
    ReplayFile file() const;
    bool save(const std::string& path, std::string& error) const;
    // Bytes recorded so far, and the frames they span.
    size_t bytes() const;
    uint64_t frames() const;

private:
    Engine& engine_;
    nlohmann::json header_;
    std::string path_;
};

// The store's keys and values as [key, "int"|"float"|"string", value], sorted by key.
nlohmann::json store_contents(const Prefs& prefs);
// Writes those values into the store; false with the key that is not readable.
bool restore_store(Prefs& prefs, const nlohmann::json& contents, std::string& error);

}  // namespace wc
