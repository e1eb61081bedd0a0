#include "app/FrameTimeLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wc {

FrameTimeSummary FrameTimeLog::summary() const {
    FrameTimeSummary s;
    s.frames = samples_.size();
    if (samples_.empty()) return s;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest sample with at least p of all samples at or below it.
    auto rank = [&](double p) { return sorted[size_t(std::max(1.0, std::ceil(p * double(sorted.size())))) - 1] * 1000; };
    s.median_ms = rank(0.5);
    s.p90_ms = rank(0.9);
    s.p99_ms = rank(0.99);
    s.max_ms = sorted.back() * 1000;
    return s;
}

std::string FrameTimeLog::format() const {
    FrameTimeSummary s = summary();
    char line[200];
    std::snprintf(line, sizeof line, "frame time over %zu frames: median %.2f ms, 90th %.2f ms, 99th %.2f ms, max %.2f ms",
                  s.frames, s.median_ms, s.p90_ms, s.p99_ms, s.max_ms);
    return line;
}

}  // namespace wc
