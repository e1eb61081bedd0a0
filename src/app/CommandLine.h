#pragma once
// The command line of `wildclan`.
#include <optional>
#include <string>
#include <vector>

namespace wc {

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool monkey = false;
    bool monkey_journal = false;  // the monkey writes journal keys and prints each committed frame
    bool analytics = false;
    bool verbose = false;
    bool fps_log = false;
    bool help = false;
    std::optional<int> mission;
    std::string scene;  // build index or name
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::vector<std::string> scenarios;
    std::string data_dir;
    std::string content_dir;
    std::string screenshot;
    std::optional<uint64_t> seed;
    std::optional<double> fps;
    std::optional<std::string> platform;
    std::optional<bool> reachable;
    std::optional<int> quality;
    std::string ad_settings_file;                                   // --ad-settings FILE
    std::vector<std::pair<std::string, std::string>> ad_settings;  // --ad-NAME VALUE
};

// Parses argv; on a bad flag returns false with a message that names it.
bool parse_command_line(int argc, char** argv, Options& out, std::string& error);
const char* usage_text();

// The default data folder: $XDG_DATA_HOME/wildclan, else ~/.local/share/wildclan.
std::string default_data_dir();

}  // namespace wc
