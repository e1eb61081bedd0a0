#pragma once
// Scenario scripts: one command a line, '#' starts a comment, words split by spaces,
// a word in double quotes may hold spaces. The grammar is in docs/design.md.
#include <cstddef>
#include <string>
#include <vector>

namespace wc {

struct ScenarioWord {
    std::string text;
    bool quoted = false;
};

// The commands a script may give. The parser's one table (Scenario.cpp) spells each and gives its
// shape; the runner handles each (the build fails when one is left out).
enum class ScenarioCommand {
    Seed,
    Fps,
    Platform,
    Reachable,
    Pref,
    Load,
    Frames,
    Seconds,
    Call,
    Set,
    Teleport,
    Activate,
    Destroy,
    Axis,
    Button,
    Key,
    Touch,
    Untouch,
    Expect,
    Dump,
    Quality,
    Ad,
    Timescale,
};

struct ScenarioLine {
    int number = 0;
    ScenarioCommand command{};
    std::vector<ScenarioWord> words;
    const std::string& word(size_t i) const { return words[i].text; }
};

struct Scenario {
    std::string file;
    std::vector<ScenarioLine> lines;
};

// Bounds of the numbers a script may give; a line outside them is a script error, since it
// would never end (frames, seconds) or means nothing to the game.
struct ScenarioLimits {
    static constexpr long long kMaxFrames = 100'000'000;  // one line's frames: about 19 days at 60 Hz
    static constexpr double kMaxSeconds = 1e6;            // one line's scaled seconds
    static constexpr double kMinFps = 1, kMaxFps = 1000;
    static constexpr double kMaxTimeScale = 100;
    static constexpr double kMaxCoordinate = 1e6;  // teleport and touch positions
    static constexpr int kMaxFinger = 9;           // touch and untouch: fingers 0 to 9
    static constexpr size_t kMaxFileBytes = 1 << 20;
};

// Splits the text into lines of words and checks each command's shape (name, word count and the
// range of its numbers) and that the text is UTF-8 without NUL bytes.
// On failure returns false with "FILE:LINE: what is wrong".
bool parse_scenario(const std::string& text, const std::string& file, Scenario& out, std::string& error);

// Reads a script file of at most kMaxFileBytes; a directory, a device, a pipe or a longer file is
// refused with a message naming the path.
bool read_scenario_file(const std::string& path, std::string& text, std::string& error);

}  // namespace wc
