#pragma once
// Frame times of a run and of parts of its frames, summarised as percentiles for --fps-log.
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
    // The same for a part of each frame, named `part`, with its share of `whole`'s total time:
    // "store over N frames: median ... ms, ..., max ... ms, 0.4 % of the frame time".
    std::string format_share(const std::string& part, const FrameTimeLog& whole) const;
    double total_seconds() const;
    // The `count` slowest samples by index, slowest first: "slowest frames: #3 52.10 ms, #0 40.00 ms".
    // Sample i of the window's log is frame i: frame 0 draws the first picture.
    std::string format_slowest(size_t count) const;

private:
    std::vector<double> samples_;
};

}  // namespace wc
