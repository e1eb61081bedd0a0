// Any text given to the scenario parser ends in commands or in a "FILE:LINE: ..." message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wc::Scenario scenario;
    std::string error;
    if (!wc::parse_scenario(std::string(reinterpret_cast<const char*>(data), size), "fuzz.scn", scenario, error) &&
        error.rfind("fuzz.scn:", 0) != 0)
        __builtin_trap();  // every error names the file and line
    return 0;
}
