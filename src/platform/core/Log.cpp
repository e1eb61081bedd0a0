/*
 * Prints a line according to its level and the verbose flag, then stores it whether it was printed
 * or not.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace wc {

void Log::write(LogLevel level, std::string text) {
    if (verbose_ || level != LogLevel::Debug) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(level == LogLevel::Debug ? stdout : stderr, "%s%s\n", prefix, text.c_str());
    }
    // Dropping the older half at once avoids shifting the vector on each write: with a limit of
    // 100, the 101st line leaves 51. A limit of 0 turns trimming off.
    if (limit_ && lines_.size() >= limit_) lines_.erase(lines_.begin(), lines_.begin() + lines_.size() / 2);
    lines_.push_back({level, std::move(text)});
}

bool Log::contains(std::string_view fragment) const {
    for (auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace wc
