#pragma once
// Frame times of a window run, summarised as percentiles for --fps-log.
#include <string>
#include <vector>

namespace wc {

struct FrameTimeSummary {
    size_t frames = 0;
    double median_ms = 0, p90_ms = 0, p99_ms = 0, max_ms = 0;
};

class FrameTimeLog {
public:
    void add(double seconds) { samples_.push_back(seconds); }
    FrameTimeSummary summary() const;
    // One line: "frame time over N frames: median ... ms, 90th ... ms, 99th ... ms, max ... ms".
    std::string format() const;

private:
    std::vector<double> samples_;
};

}  // namespace wc
