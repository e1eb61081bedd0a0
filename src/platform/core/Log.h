#pragma once
// The debug log: every line is kept for tests and scenarios; printed when verbose.
// Warnings and errors are always printed to stderr.
#include <string>
#include <string_view>
#include <vector>

namespace wc {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void write(LogLevel level, std::string text);
    void debug(std::string text) { write(LogLevel::Debug, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }

    bool contains(std::string_view fragment) const;
    const std::vector<LogLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    void set_verbose(bool verbose) { verbose_ = verbose; }
    // Headless soak runs keep only the newest lines so memory stays flat.
    void set_limit(size_t max_lines) { limit_ = max_lines; }

private:
    std::vector<LogLine> lines_;
    bool verbose_ = false;
    size_t limit_ = 0;
};

}  // namespace wc
