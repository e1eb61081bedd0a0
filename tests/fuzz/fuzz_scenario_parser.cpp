// Any text given to the scenario parser ends in commands that can finish or in a "FILE:LINE: ..."
// message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/Scenario.h"
#include "launch/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wc::Scenario scenario;
    std::string error;
    if (!wc::parse_scenario(std::string(reinterpret_cast<const char*>(data), size), "fuzz.scn", scenario, error)) {
        if (error.rfind("fuzz.scn:", 0) != 0) __builtin_trap();  // every error names the file and line
        return 0;
    }
    // What decides how long a script runs was checked against its bounds.
    using L = wc::ScenarioLimits;
    for (const wc::ScenarioLine& line : scenario.lines) {
        const std::string& command = line.word(0);
        double v = 0;
        long long n = 0;
        bool ok = true;
        if (command == "frames") ok = wc::parse_whole(line.word(1), 0, L::kMaxFrames, n);
        else if (command == "seconds") ok = wc::parse_decimal(line.word(1), v) && v >= 0 && v <= L::kMaxSeconds;
        else if (command == "fps") ok = wc::parse_decimal(line.word(1), v) && v >= L::kMinFps && v <= L::kMaxFps;
        else if (command == "timescale") ok = wc::parse_decimal(line.word(1), v) && v >= 0 && v <= L::kMaxTimeScale;
        if (!ok) __builtin_trap();
    }
    return 0;
}
