#pragma once
// The command line of `wildclan`.
#include <optional>
#include <string>
#include <vector>

namespace wc {

// Runs must be able to end: a frame rate of 1 to 1000 and at most this much simulated time.
constexpr double kMinFps = 1, kMaxFps = 1000;
constexpr double kMaxRunSeconds = 1e6;

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool monkey = false;
    bool monkey_journal = false;    // the monkey writes journal keys and prints each committed frame
    bool autoplay_journal = false;  // the bot prints what the screen shows as earned after each frame
    bool analytics = false;
    bool list_systems = false;
    bool verbose = false;
    bool fps_log = false;
    bool no_sound = false;
    bool fixed_render_scale = false;
    bool help = false;
    std::optional<int> mission;
    std::string scene;  // build index or name
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::vector<std::string> scenarios;
    std::string data_dir;
    std::string content_dir;
    std::string screenshot;
    // Window runs: a left click on an object's place on the screen at a frame ("--click-on
    // PATH@FRAME"), and objects whose fields are printed when the run ends ("--dump PATH").
    std::vector<std::pair<std::string, long long>> clicks_on;
    // A drag across a control from its left end to its right end, starting at a frame ("--drag-on").
    std::vector<std::pair<std::string, long long>> drags_on;
    std::vector<std::string> dumps;
    std::optional<uint64_t> seed;
    std::optional<double> fps;
    std::optional<std::string> platform;
    std::optional<bool> reachable;
    std::optional<int> quality;
    std::string record;                                            // --record FILE: what enters the simulation, for --replay
    std::string replay;                                            // --replay FILE
    bool replay_any_build = false;                                 // plays a recording of other sources or content anyway
    double replay_speed = 1;                                       // window replays: times the recorded pace
    std::string ad_settings_file;                                  // --ad-settings FILE
    std::vector<std::pair<std::string, std::string>> ad_settings;  // --ad-NAME VALUE
};

// Parses argv; on a bad flag returns false with a message that names it.
bool parse_command_line(int argc, char** argv, Options& out, std::string& error);
const char* usage_text();
// Said, with exit code 2, when a run without --headless cannot open the game window.
const char* no_window_advice();

// A plain decimal number ("12", "-0.5", "3e2"): no "inf", "nan" or hex. False when `text` is not one.
bool parse_decimal(const std::string& text, double& out);
// A whole decimal number within [min, max].
bool parse_whole(const std::string& text, long long min, long long max, long long& out);

// The default data folder: $XDG_DATA_HOME/wildclan, else ~/.local/share/wildclan.
std::string default_data_dir();

}  // namespace wc
