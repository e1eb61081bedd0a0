/*
 * Captures a run so that it can be replayed. The constructor writes down the starting conditions
 * in a header and then starts the engine's journal; file() joins that header to the journal's
 * entries and outcomes and an ending taken from the engine as it stands; the destructor saves if a
 * path was given and stops the journal. The store goes through store_contents both at the start
 * and at the end, and restore_store reads that same form back.
 */
#include "launch/Recording.h"

#include <algorithm>
#include <cstdio>

#include "launch/BuildIdentity.h"
#include "platform/ads_sdk/MobileAdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/StateDigest.h"

namespace wc {


nlohmann::json store_contents(const Prefs& prefs) {
    std::vector<std::pair<std::string, Prefs::Value>> values(prefs.values().begin(), prefs.values().end());
    // Sorted by key so that equal stores give equal lists, whatever order values() yields.
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<int32_t>(&value)) out.push_back({key, "int", *i});
        else if (auto* f = std::get_if<float>(&value)) out.push_back({key, "float", *f});
        else out.push_back({key, "string", std::get<std::string>(value)});
    }
    return out;
}

// Writes entry by entry, so those before a bad one are already in the store when it returns false.
// Keys that the list lacks are not removed. An "int" must be a JSON integer, while a "float" also
// accepts one, so 3 is fine for both.
bool restore_store(Prefs& prefs, const nlohmann::json& contents, std::string& error) {
    if (!contents.is_array()) {
        error = "the store is not a list";
        return false;
    }
    for (const auto& entry : contents) {
        bool ok = entry.is_array() && entry.size() == 3 && entry[0].is_string() && entry[1].is_string();
        std::string type = ok ? entry[1].get<std::string>() : "";
        // A malformed entry may have no third element, so `v` then refers to the entry itself and
        // is not used.
        const nlohmann::json& v = ok ? entry[2] : entry;
        if (ok && type == "int" && v.is_number_integer()) prefs.set_int(entry[0], v.get<int32_t>());
        else if (ok && type == "float" && v.is_number()) prefs.set_float(entry[0], v.get<float>());
        else if (ok && type == "string" && v.is_string()) prefs.set_string(entry[0], v.get<std::string>());
        else {
            error = "the store's entry " + entry.dump() + " is not [key, int|float|string, value]";
            return false;
        }
    }
    return true;
}

// The engine is held by reference and used again in the destructor, so it must outlive this
// object.
Recording::Recording(Engine& engine, const Options& options, const std::string& first_scene, const std::string& source)
    : engine_(engine), path_(options.record) {
    const Device& device = engine.device;
    nlohmann::json ads = nlohmann::json::object();
    if (auto* sdk = engine.system<MobileAdsSdk>()) ads = sdk->settings.to_json();
    header_ = {
        {"build", {{"sources", simulation_sources_hash()}, {"content", content_hash(engine.config().content_dir)}}},
        {"source", source},
        {"seed", engine.config().seed},
        {"scene", first_scene},
        {"platform", platform_name(device.platform)},
        {"reachable", device.network_reachable},
        {"quality", device.graphics_quality},
        {"screen", {device.screen_width, device.screen_height}},
        {"ads", ads},
        {"store", store_contents(engine.prefs)},
    };
    // Present only when --fps was given, so a reader must allow for its absence.
    if (options.fps) header_["fps"] = *options.fps;
    // Comes last, after the header has taken the store and settings as they were before recording.
    engine.journal.start_recording(device.screen_width, device.screen_height);
}

// Saves before stopping the journal, since file() reads the entries, outcomes and frame count from
// it. A failed save is only printed, as a destructor has no way to return it.
Recording::~Recording() {
    if (!path_.empty()) {
        std::string error;
        if (save(path_, error))
            std::printf("record: %s: %llu frames, %zu bytes\n", path_.c_str(), static_cast<unsigned long long>(frames()),
                        bytes());
        else std::fprintf(stderr, "record: %s\n", error.c_str());
    }
    engine_.journal.stop();
}

// Changes nothing, so it can be called in the middle of a run; each call takes the ending afresh
// from the engine.
ReplayFile Recording::file() const {
    ReplayFile file;
    file.header = header_;
    file.entries = engine_.journal.entries();
    file.outcomes = engine_.journal.outcomes();
    file.ending = {
        {"frames", engine_.journal.frames()},
        {"seconds", engine_.time.unscaled_time()},
        {"digest", digest_text(state_digest(engine_))},
        {"store", store_contents(engine_.prefs)},
    };
    return file;
}

bool Recording::save(const std::string& path, std::string& error) const { return file().write(path, error); }

// Leaves out the header and ending, so the saved file is larger than this.
size_t Recording::bytes() const { return engine_.journal.entries().size() + engine_.journal.outcomes().size(); }

uint64_t Recording::frames() const { return engine_.journal.frames(); }

}  // namespace wc
