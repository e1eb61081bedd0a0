/*
 * Turns samples kept in seconds into lines of text in milliseconds. Samples stay in the order they
 * were added, and the reports sort a copy or a list of indices, so an index keeps naming the same
 * sample. Both percentile lines come from summary() and one formatter, and differ in their
 * decimals and in the share added at the end.
 */
#include "app/FrameTimeLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wc {

FrameTimeSummary FrameTimeLog::summary() const {
    FrameTimeSummary s;
    s.frames = samples_.size();
    // With no samples the zeros stand; the ranks and the maximum below need at least one.
    if (samples_.empty()) return s;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest sample with at least p of all samples at or below it.
    auto rank = [&](double p) { return sorted[size_t(std::max(1.0, std::ceil(p * double(sorted.size())))) - 1] * 1000; };
    // With 10 samples the median is ceil(5.0) = 5, so sorted[4], and the 99th is ceil(9.9) = 10,
    // so sorted[9], the same as the maximum.
    s.median_ms = rank(0.5);
    s.p90_ms = rank(0.9);
    s.p99_ms = rank(0.99);
    s.max_ms = sorted.back() * 1000;
    return s;
}

namespace {

std::string format_summary(const std::string& what, const FrameTimeSummary& s, int decimals) {
    char line[200];
    std::snprintf(line, sizeof line, "%s over %zu frames: median %.*f ms, 90th %.*f ms, 99th %.*f ms, max %.*f ms",
                  what.c_str(), s.frames, decimals, s.median_ms, decimals, s.p90_ms, decimals, s.p99_ms, decimals, s.max_ms);
    return line;
}

}  // namespace

std::string FrameTimeLog::format() const { return format_summary("frame time", summary(), 2); }

std::string FrameTimeLog::format_share(const std::string& part, const FrameTimeLog& whole) const {
    double whole_seconds = whole.total_seconds();
    char share[64];
    // A whole that is empty or adds up to zero gives 0.00 % instead of a division by zero.
    std::snprintf(share, sizeof share, ", %.2f %% of the frame time",
                  whole_seconds > 0 ? total_seconds() / whole_seconds * 100 : 0.0);
    // A part of a frame takes microseconds: two more decimals.
    return format_summary(part, summary(), 4) + share;
}

std::string FrameTimeLog::format_slowest(size_t count) const {
    std::vector<size_t> order(samples_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    count = std::min(count, order.size());
    // Only the first count places are put in order. Equal times go by the lower index, so ties
    // have one fixed result.
    std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(count), order.end(), [&](size_t a, size_t b) {
        return samples_[a] > samples_[b] || (samples_[a] == samples_[b] && a < b);
    });
    std::string line = "slowest frames:";
    for (size_t i = 0; i < count; ++i) {
        char item[48];
        std::snprintf(item, sizeof item, "%s #%zu %.2f ms", i ? "," : "", order[i], samples_[order[i]] * 1000);
        line += item;
    }
    return line;
}

double FrameTimeLog::total_seconds() const {
    double sum = 0;
    for (double v : samples_) sum += v;
    return sum;
}

}  // namespace wc
