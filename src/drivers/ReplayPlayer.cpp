/*
 * Replays a recording in four stages: open() reads the file and compares build hashes,
 * make_engine() sets up an engine from the header, start() restores the store and loads the first
 * scene, and step() feeds the journal's frames to the engine until none is left. result() then
 * weighs the final digest, frame count and store against the recording's ending. run_replay()
 * chains these for a headless run and passes on the exit code. The header is read field by field,
 * and a field that is absent or of the wrong type mostly leaves the default in place.
 */
#include "drivers/ReplayPlayer.h"

#include <chrono>
#include <cstdio>

#include "launch/BuildIdentity.h"
#include "launch/EngineSetup.h"
#include "launch/Recording.h"
#include "platform/ads_sdk/MobileAdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/StateDigest.h"
#include "platform/placement_net/PlacementNetwork.h"

namespace wc {

namespace {

// A missing key, a value of another type or a parent that is no object gives empty text, so
// callers need no checks of their own.
std::string text_field(const nlohmann::json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : "";
}

// "coins 300 against 150 recorded, Lock absent against 2 recorded"
std::string store_differences(const nlohmann::json& now, const nlohmann::json& recorded) {
    std::map<std::string, nlohmann::json> a, b;
    // An entry is an array with the key first and the value third; the second element is not
    // compared.
    for (const auto& e : now) a[e[0].get<std::string>()] = e[2];
    if (recorded.is_array())
        for (const auto& e : recorded)
            if (e.is_array() && e.size() == 3 && e[0].is_string()) b[e[0].get<std::string>()] = e[2];
    std::string out;
    int shown = 0, differ = 0;
    auto note = [&](const std::string& key, const std::string& mine, const std::string& theirs) {
        ++differ;
        if (shown++ < 8) out += (out.empty() ? "" : ", ") + key + " " + mine + " against " + theirs + " recorded";
    };
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end()) note(key, value.dump(), "absent");
        else if (it->second != value) note(key, value.dump(), it->second.dump());
    }
    // The first pass covered the keys held now, so only recorded keys that are gone remain to be
    // noted.
    for (const auto& [key, value] : b)
        if (!a.count(key)) note(key, "absent", value.dump());
    if (differ > shown) out += " and " + std::to_string(differ - shown) + " more";
    return out;
}

}  // namespace

// A true return with a non-empty message means a warning: the build differs but the options allow
// it. run_replay() relies on this to tell the two kinds of success apart.
bool ReplayPlayer::open(const Options& options, ReplayFile& file, std::string& message, int& exit_code) {
    std::string error;
    if (!file.read(options.replay, error)) {
        message = "replay: " + error;
        exit_code = 2;
        return false;
    }
    // The conditional yields a temporary, which this const reference keeps alive to the end of the
    // function.
    const nlohmann::json& build = file.header.contains("build") ? file.header["build"] : nlohmann::json::object();
    std::string sources = text_field(build, "sources"), content = text_field(build, "content");
    std::string my_sources = simulation_sources_hash(), my_content = content_hash(find_content_dir(options));
    if (sources == my_sources && content == my_content) return true;
    std::string which = std::string(sources != my_sources ? "sources" : "") +
                        (sources != my_sources && content != my_content ? " and " : "") +
                        (content != my_content ? "content" : "");
    std::string what = options.replay + " was recorded by another build (its " + which + " differ: sources " + sources +
                       ", content " + content + "; this build: sources " + my_sources + ", content " + my_content + ")";
    if (!options.replay_any_build) {
        message = "replay: " + what + "; not replaying it (--replay-any-build plays it anyway)";
        exit_code = 3;
        return false;
    }
    message = "replay: WARNING: " + what +
              "; playing it anyway as --replay-any-build asks: the digest may differ, the stored progress decides";
    return true;
}

// On failure this still returns an engine, so callers must test `error` and not the pointer.
std::unique_ptr<Engine> ReplayPlayer::make_engine(const Options& options, const ReplayFile& file, bool headless,
                                                  std::string& error) {
    const nlohmann::json& h = file.header;
    EngineConfig config = engine_config(options, headless);
    config.data_dir.clear();  // the recording's store, in memory: nothing of the player's is touched
    // Must be settled before the engine is built from the config. A negative or fractional seed is
    // ignored and the configured one stays.
    if (h.contains("seed") && h["seed"].is_number_unsigned()) config.seed = h["seed"].get<uint64_t>();
    auto engine = std::make_unique<Engine>(config);
    if (!engine->ok()) {
        error = engine->error();
        return engine;
    }
    Device& device = engine->device;
    if (h.contains("platform") && h["platform"].is_string())
        parse_platform(h["platform"].get<std::string>(), device.platform);
    if (h.contains("reachable") && h["reachable"].is_boolean()) device.network_reachable = h["reachable"].get<bool>();
    if (h.contains("quality") && h["quality"].is_number_integer()) device.graphics_quality = h["quality"].get<int>();
    AdSettings ads;
    // Ad answers start from the engine's own seed, and both ad systems below receive the same
    // settings.
    ads.seed = config.seed;
    if (h.contains("ads") && !ads.load_json(h["ads"], options.replay + ": ads", error)) return engine;
    if (auto* sdk = engine->system<MobileAdsSdk>()) sdk->settings = ads;
    if (auto* net = engine->system<PlacementNetwork>()) net->settings = ads;
    return engine;
}

ReplayPlayer::ReplayPlayer(Engine& engine, const ReplayFile& file, std::string name, bool other_build)
    : engine_(engine), file_(file), name_(std::move(name)), other_build_(other_build) {}

// The order matters: the store comes back first and the journal starts replaying next, so that the
// scene's objects load against the recorded progress and inputs.
bool ReplayPlayer::start(std::string& error) {
    const nlohmann::json& h = file_.header;
    if (h.contains("store") && !restore_store(engine_.prefs, h["store"], error)) {
        error = name_ + ": " + error;
        return false;
    }
    int width = engine_.device.screen_width, height = engine_.device.screen_height;
    // The recorded size is taken only as a pair of integers; otherwise the device's present size
    // stands.
    if (h.contains("screen") && h["screen"].is_array() && h["screen"].size() == 2 && h["screen"][0].is_number_integer() &&
        h["screen"][1].is_number_integer()) {
        width = h["screen"][0].get<int>();
        height = h["screen"][1].get<int>();
    }
    engine_.journal.start_replay(file_.entries, file_.outcomes, width, height);
    std::string scene = text_field(h, "scene");
    // A name like "a.json" is loaded as a scene file, while a bare ".json" or any other text is
    // looked up among the known scenes.
    if (scene.size() > 5 && scene.ends_with(".json")) return engine_.scenes.load_file_now(scene, error);
    int index = engine_.scenes.index_of(scene);
    if (index < 0) {
        error = name_ + ": no scene \"" + scene + "\" to begin with";
        return false;
    }
    return engine_.scenes.load_now(index, error);
}

bool ReplayPlayer::step() {
    double seconds = 0;
    // The step's length comes from the recording, not from a clock, so the speed of the replaying
    // machine does not change the simulation.
    if (!engine_.journal.next_frame(seconds)) return false;
    engine_.step(seconds);
    last_step_ = seconds;
    return true;
}

uint64_t ReplayPlayer::frame() const { return engine_.journal.frames(); }

// Gives 0 when the recording has no usable ending, for instance when it was cut short.
uint64_t ReplayPlayer::recorded_frames() const {
    const nlohmann::json& e = file_.ending;
    return e.is_object() && e.contains("frames") && e["frames"].is_number_unsigned() ? e["frames"].get<uint64_t>() : 0;
}

std::string ReplayPlayer::result(int& exit_code) const {
    const Journal& journal = engine_.journal;
    std::string digest = digest_text(state_digest(engine_));
    char played[96];
    std::snprintf(played, sizeof played, "%llu frames (%.1f s of play)", static_cast<unsigned long long>(frame()),
                  engine_.time.unscaled_time());
    std::string line = "replay: " + name_ + ": " + played + ", digest " + digest;
    // Tested first, because a replay that stopped at unreadable data has not reached the state the
    // ending describes.
    if (!journal.error().empty()) {
        exit_code = 2;
        return line + "; the recording cannot be read on: " + journal.error();
    }
    if (!file_.ending.is_object()) {
        exit_code = 1;
        return line + "; the recording has no ending to compare with";
    }
    std::string recorded = text_field(file_.ending, "digest");
    std::string differences = store_differences(store_contents(engine_.prefs),
                                                file_.ending.value("store", nlohmann::json()));
    // The digest alone is not enough: stopping after 600 of 900 recorded frames fails even if the
    // digests agree.
    bool same_digest = digest == recorded && frame() == recorded_frames();
    if (same_digest && differences.empty()) {
        exit_code = 0;
        return line + " matches the recorded one, and so does the stored progress";
    }
    line += same_digest ? " matches the recorded one" : " differs from the recorded " + recorded;
    if (frame() != recorded_frames()) line += " (" + std::to_string(recorded_frames()) + " frames recorded)";
    if (journal.first_drift()) line += "; the state first differed after frame " + std::to_string(*journal.first_drift());
    if (journal.outcomes_ran_out()) line += "; it drew more ad answers than were recorded";
    line += differences.empty() ? "; the stored progress matches" : "; stored progress differs: " + differences;
    // A recording of other sources may well drift; what it must still reach is the recorded progress.
    exit_code = other_build_ && differences.empty() ? 0 : 1;
    return line;
}

int run_replay(const Options& options) {
    ReplayFile file;
    std::string message, error;
    int exit_code = 0;
    bool opened = ReplayPlayer::open(options, file, message, exit_code);
    // A warning goes to stdout and a refusal to stderr.
    if (!message.empty()) std::fprintf(opened ? stdout : stderr, "%s\n", message.c_str());
    if (!opened) return exit_code;
    auto engine = ReplayPlayer::make_engine(options, file, true, error);
    if (!error.empty()) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return 2;
    }
    // Once open() has succeeded, a message can only be the other-build warning, so it serves as
    // that flag. The player keeps references to the engine and the file, which must outlive it.
    ReplayPlayer player(*engine, file, options.replay, !message.empty());
    if (!player.start(error)) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    // step() also returns false when the journal cannot be read on; result() tells that from a
    // normal end.
    while (player.step()) {}
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string line = player.result(exit_code);
    std::printf("%s (%.2f s wall)\n", line.c_str(), wall);
    return exit_code;
}

}  // namespace wc
