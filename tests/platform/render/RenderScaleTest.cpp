/*
 * Feeds made-up frame times to a RenderScale and checks the scale it ends on. Each table row gives
 * a screen's pixel ratio and highest scale, plays its stretches of frames in order through one
 * helper, and names the range the result must lie in. Time is passed in as plain numbers, so
 * nothing sleeps.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderScale.h"

namespace wc {
namespace {

// Half-second stretches of frames of one time each, as a phone's browser might give them.
float after(RenderScale& scale, std::initializer_list<std::pair<int, double>> stretches) {
    for (auto [frames, seconds] : stretches)
        for (int i = 0; i < frames; ++i) scale.add_frame(seconds);
    return scale.scale();
}

TEST(RenderScale, SlowFramesLowerTheViewsResolutionDownToOnePixelToThePointAndQuickOnesRaiseIt) {
    struct Case {
        const char* what;
        float ratio, highest;
        std::initializer_list<std::pair<int, double>> frames;
        // Both ends count, so 1, 1 demands exactly that scale, while 0.333 to 0.334 leaves room
        // for rounding a third.
        float low, high;  // the scale after them lies within
    } cases[] = {
        {"quick frames keep every pixel", 3, 1, {{300, 0.008}}, 1, 1},
        {"frames at four times the budget halve the scale's side at most by 0.7 each half second",
         3,
         1,
         {{30, 0.067}},
         0.69f,
         0.71f},
        {"slow frames go on lowering it to a third at three pixels to the point", 3, 1, {{600, 0.2}}, 0.333f, 0.334f},
        {"at two pixels to the point, to a half", 2, 1, {{600, 0.2}}, 0.5f, 0.5f},
        {"one pixel to the point: nothing to take", 1, 1, {{600, 0.2}}, 1, 1},
        {"frames just over the budget change nothing", 3, 1, {{300, 0.018}}, 1, 1},
        {"one slow frame in each half second changes nothing", 3, 1, {{29, 0.01}, {1, 0.5}, {29, 0.01}, {1, 0.5}}, 1, 1},
        {"slow, then quick: it comes back up", 3, 1, {{120, 0.1}, {600, 0.005}}, 1, 1},
        {"never above the player's own setting", 3, 0.7f, {{600, 0.005}}, 0.7f, 0.7f},
        {"nor below it by more than the floor", 3, 0.5f, {{600, 0.2}}, 0.333f, 0.334f},
        {"frames of no time (a paused clock) are no frames", 3, 1, {{30, 0.067}, {300, 0}}, 0.69f, 0.71f},
    };
    for (const Case& c : cases) {
        // A fresh scale for each row, so no row starts from another's slowdown.
        RenderScale scale;
        // The ratio sets the floor at one over itself: endless slow frames end at 1/3 for ratio 3
        // and at 1/2 for ratio 2.
        scale.set_screen(c.ratio, c.highest);
        float s = after(scale, c.frames);
        EXPECT_GE(s, c.low) << c.what;
        EXPECT_LE(s, c.high) << c.what;
    }
}

}  // namespace
}  // namespace wc
