// Any command line (words split at NUL bytes) is read into options that let the run end, or refused
// with a message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "launch/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"wildclan"};
    std::string word;
    for (size_t i = 0; i < size && words.size() < 64; ++i) {
        if (data[i] == '\0') words.push_back(std::move(word)), word.clear();
        else word += char(data[i]);
    }
    words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    wc::Options options;
    std::string error;
    if (!wc::parse_command_line(int(argv.size()), argv.data(), options, error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (options.seconds && !(*options.seconds > 0 && *options.seconds <= wc::kMaxRunSeconds)) __builtin_trap();
    if (options.fps && !(*options.fps >= wc::kMinFps && *options.fps <= wc::kMaxFps)) __builtin_trap();
    return 0;
}
