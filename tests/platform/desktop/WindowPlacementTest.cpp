#include <gtest/gtest.h>

#include "platform/desktop/WindowPlacement.h"

namespace wc {
namespace {

struct PlacementCase {
    const char* name;
    PixelRect usable;
    FrameBorders borders;
    int remembered_w, remembered_h;
    PixelRect expected;
};

const PlacementCase kCases[] = {
    // A 4:3 screen: the whole width, centred in the height (not 1280 wide, off its left edge).
    {"4:3 screen", {0, 0, 1024, 768}, {}, 0, 0, {0, 96, 1024, 576}},
    {"16:9 screen fills it", {0, 0, 1920, 1080}, {}, 0, 0, {0, 0, 1920, 1080}},
    // A panel along the top and a frame round the window: the frame fits in the usable area too.
    {"panel and frame", {0, 32, 1280, 688}, {24, 2, 2, 2}, 0, 0, {52, 56, 1176, 661}},
    {"wide screen: the whole height", {0, 0, 2560, 1080}, {}, 0, 0, {320, 0, 1920, 1080}},
    {"second screen to the right", {1920, 0, 1280, 720}, {}, 0, 0, {1920, 0, 1280, 720}},
    // The player's size is kept, but never larger than the screen, and in either direction alone.
    {"remembered size", {0, 0, 1920, 1080}, {}, 800, 700, {560, 190, 800, 700}},
    {"remembered larger than the screen", {0, 0, 1024, 768}, {}, 1600, 900, {0, 0, 1024, 768}},
    {"remembered taller than the screen", {0, 0, 1920, 1080}, {}, 800, 1400, {560, 0, 800, 1080}},
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, FitsTheUsableArea) {
    const PlacementCase& c = GetParam();
    PixelRect at = place_window(c.usable, c.borders, c.remembered_w, c.remembered_h);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
    EXPECT_EQ(at.w, c.expected.w);
    EXPECT_EQ(at.h, c.expected.h);
    EXPECT_GE(at.x - c.borders.left, c.usable.x);
    EXPECT_GE(at.y - c.borders.top, c.usable.y);
    EXPECT_LE(at.x + at.w + c.borders.right, c.usable.x + c.usable.w);
    EXPECT_LE(at.y + at.h + c.borders.bottom, c.usable.y + c.usable.h);
}

INSTANTIATE_TEST_SUITE_P(Screens, Placement, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

}  // namespace
}  // namespace wc
