/*
 * Reads and checks the settings of the simulated ads from two sources, command line text and JSON.
 * Both paths recognise numeric names through is_number_setting and store them through set_number,
 * so the ranges are the same for both. to_json writes the names load_json accepts, which lets
 * saved settings be loaded again.
 */
#include "platform/ads_sdk/AdSettings.h"

#include <cmath>
#include <cstdlib>
#include "platform/core/JsonFile.h"

namespace wc {

// Unknown text returns false and leaves out as it was.
bool parse_rewarded_choice(const std::string& text, RewardedChoice& out) {
    if (text == "finish") out = RewardedChoice::Finish;
    else if (text == "skip") out = RewardedChoice::Skip;
    else if (text == "fail") out = RewardedChoice::Fail;
    else return false;
    return true;
}

namespace {
// set_number relies on this list: its last branch stores any remaining name as ad_seconds, so a
// new numeric setting needs adding in both places.
bool is_number_setting(const std::string& key) {
    return key == "latency" || key == "fill_rate" || key == "failure_rate" || key == "ad_seconds" || key == "frequency_cap";
}

bool set_number(const std::string& name, double value, AdSettings& s, std::string& error) {
    bool fraction = name == "fill_rate" || name == "failure_rate";
    // Written as a negated comparison so that NaN fails too. A value of 1.5 is fine for latency
    // but refused for fill_rate, which is a chance.
    if (!(value >= 0) || (fraction && value > 1)) {
        error = name + (fraction ? ": expected a number from 0 to 1" : ": expected a number of seconds, 0 or more");
        return false;
    }
    if (name == "latency") s.latency = value;
    else if (name == "fill_rate") s.fill_rate = value;
    else if (name == "failure_rate") s.failure_rate = value;
    else if (name == "frequency_cap") s.frequency_cap = value;
    else s.ad_seconds = value;
    return true;
}
}  // namespace

bool AdSettings::set(const std::string& name, const std::string& value, std::string& error) {
    std::string key = name;
    // Command line names use dashes, so "fill-rate" becomes "fill_rate" before it is compared.
    for (char& c : key)
        if (c == '-') c = '_';
    if (key == "rewarded_choice") {
        if (parse_rewarded_choice(value, rewarded_choice)) return true;
        error = "rewarded_choice: expected finish, skip or fail, got \"" + value + "\"";
        return false;
    }
    if (!is_number_setting(key)) {
        error = "unknown ad setting \"" + name +
                "\" (latency, fill-rate, failure-rate, rewarded-choice, ad-seconds, frequency-cap)";
        return false;
    }
    char* end = nullptr;
    double v = std::strtod(value.c_str(), &end);
    // The whole text must be a number: "5s" stops at the s and is refused. Empty text needs its
    // own test because its end is already the terminator, and isfinite refuses "inf", "nan" and
    // overflow such as "1e999".
    if (value.empty() || *end != '\0' || !std::isfinite(v)) {
        error = key + ": expected a number, got \"" + value + "\"";
        return false;
    }
    return set_number(key, v, *this, error);
}

bool AdSettings::load_file(const std::string& path, std::string& error) {
    nlohmann::json j;
    if (!read_json_file(path, j, error, "ad settings file")) return false;
    return load_json(j, path, error);
}

// The seed is left out, and load_json would refuse it as an unknown key.
nlohmann::json AdSettings::to_json() const {
    const char* choice = rewarded_choice == RewardedChoice::Skip   ? "skip"
                         : rewarded_choice == RewardedChoice::Fail ? "fail"
                                                                   : "finish";
    return {{"latency", latency},        {"fill_rate", fill_rate},   {"failure_rate", failure_rate},
            {"rewarded_choice", choice}, {"ad_seconds", ad_seconds}, {"frequency_cap", frequency_cap}};
}

bool AdSettings::load_json(const nlohmann::json& j, const std::string& path, std::string& error) {
    if (!j.is_object()) {
        error = path + ": expected a JSON object of ad settings";
        return false;
    }
    // Settings are stored as they are read and the first bad one stops the loop, so a failed load
    // can leave some changed. With ad_seconds 3 and latency -1, ad_seconds is already 3 when false
    // is returned. Names need underscores here; dashes are only converted in set.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        std::string what;
        bool ok;
        if (key == "rewarded_choice") {
            ok = it->is_string() && set(key, it->get<std::string>(), what);
            if (!it->is_string()) what = key + ": expected finish, skip or fail";
        } else if (is_number_setting(key)) {
            ok = it->is_number() && set_number(key, it->get<double>(), *this, what);
            // A wrong type skips the setter, which then leaves no message, so it is written here.
            if (!it->is_number()) what = key + ": expected a number";
        } else {
            ok = false;
            what = key +
                   ": not an ad setting (latency, fill_rate, failure_rate, rewarded_choice, ad_seconds, frequency_cap)";
        }
        if (!ok) {
            error = path + ": /" + what;
            return false;
        }
    }
    return true;
}

}  // namespace wc
