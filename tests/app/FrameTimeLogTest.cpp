/*
 * Feeds frame times in seconds to FrameTimeLog and checks the millisecond figures and text lines
 * it gives back, including those of a log with no samples.
 */
#include <gtest/gtest.h>

#include "app/FrameTimeLog.h"

namespace wc {

// 37 and 100 share no factor, so (i * 37) % 100 + 1 takes each value from 1 to 100 once: 1, 38,
// 75, 12 and so on.
TEST(FrameTimeLog, PercentilesAreNearestRank) {
    FrameTimeLog log;
    // 1..100 ms in shuffled order: the median is the 50th sample, the 99th percentile the 99th.
    for (int i = 0; i < 100; ++i) log.add(double((i * 37) % 100 + 1) / 1000.0);
    FrameTimeSummary s = log.summary();
    EXPECT_EQ(s.frames, 100u);
    EXPECT_DOUBLE_EQ(s.median_ms, 50);
    EXPECT_DOUBLE_EQ(s.p90_ms, 90);
    EXPECT_DOUBLE_EQ(s.p99_ms, 99);
    EXPECT_DOUBLE_EQ(s.max_ms, 100);
}

TEST(FrameTimeLog, OneSlowFrameInFewShowsAtTheTop) {
    FrameTimeLog log;
    for (double t : {0.010, 0.010, 0.200}) log.add(t);
    FrameTimeSummary s = log.summary();
    EXPECT_DOUBLE_EQ(s.median_ms, 10);
    // Nearest rank rounds up: 0.99 * 3 = 2.97 picks the third of three samples.
    EXPECT_DOUBLE_EQ(s.p99_ms, 200);
}

TEST(FrameTimeLog, TheSlowestFramesAreNamedByTheirPlaceSlowestFirst) {
    FrameTimeLog log;
    for (double t : {0.500, 0.010, 0.060, 0.012, 0.060}) log.add(t);
    // Frames #2 and #4 tie at 60 ms, and the earlier one comes first.
    EXPECT_EQ(log.format_slowest(3), "slowest frames: #0 500.00 ms, #2 60.00 ms, #4 60.00 ms");
    EXPECT_EQ(log.format_slowest(9), "slowest frames: #0 500.00 ms, #2 60.00 ms, #4 60.00 ms, #3 12.00 ms, #1 10.00 ms");
    EXPECT_EQ(FrameTimeLog().format_slowest(3), "slowest frames:");
}

TEST(FrameTimeLog, EmptyLogSaysNoFrames) {
    EXPECT_EQ(FrameTimeLog().format(), "frame time over 0 frames: median 0.00 ms, 90th 0.00 ms, 99th 0.00 ms, max 0.00 ms");
}

TEST(FrameTimeLog, APartOfTheFrameShowsItsShareOfTheWhole) {
    FrameTimeLog frames, store;
    for (double t : {0.002, 0.004, 0.002, 0.002}) frames.add(t);
    // These add up to 0.0004 s against 0.010 s of frames, hence 4.00 %.
    for (double t : {0.00002, 0.00002, 0.00002, 0.00034}) store.add(t);
    EXPECT_EQ(
        store.format_share("store", frames),
        "store over 4 frames: median 0.0200 ms, 90th 0.3400 ms, 99th 0.3400 ms, max 0.3400 ms, 4.00 % of the frame time");
}

}  // namespace wc
