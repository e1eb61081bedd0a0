#pragma once
// How the two simulated ad networks behave: they stand in for real networks that can't be reached
// here, with latency, fill and failures. Read from a JSON settings file and the command line.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace wc {

enum class RewardedChoice { Finish, Skip, Fail };  // what the player does with a rewarded video

struct AdSettings {
    double latency = 0.5;       // seconds (engine real time) between a request and its answer
    double fill_rate = 1.0;     // chance that a load finds an ad
    double failure_rate = 0.0;  // chance that a load fails with an error instead
    RewardedChoice rewarded_choice = RewardedChoice::Finish;
    double ad_seconds = 5.0;  // how long a full-screen ad stays up when nobody closes it
    // Pacing, as real networks do: after a full-screen ad the game did not ask the player for has
    // left the screen, the next one is served no sooner than this many seconds (0: no cap). A
    // request inside that time is a no-fill; rewarded videos the player asks for are never capped.
    double frequency_cap = 90.0;
    uint64_t seed = 1;

    // Reads the keys present in the file ("latency", "fill_rate", "failure_rate", "rewarded_choice",
    // "ad_seconds", "frequency_cap"); false with the file, key and what was expected in `error`.
    bool load_file(const std::string& path, std::string& error);
    // The same from a JSON object (`path` names where it came from in `error`); and every setting
    // as such an object (a replay keeps the ones it was recorded with).
    bool load_json(const nlohmann::json& settings, const std::string& path, std::string& error);
    nlohmann::json to_json() const;
    // One "--ad-NAME VALUE" setting from the command line (NAME without the prefix).
    bool set(const std::string& name, const std::string& value, std::string& error);
    // Whether a network whose last capped ad left the screen at `last_end` may serve another at
    // `now` (engine real time, seconds).
    bool cap_allows(double last_end, double now) const { return frequency_cap <= 0 || now >= last_end + frequency_cap; }
};

bool parse_rewarded_choice(const std::string& text, RewardedChoice& out);

}  // namespace wc
