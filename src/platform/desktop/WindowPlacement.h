#pragma once
// Where the window opens on a screen: plain arithmetic, apart from SDL, so it is tested alone.
namespace wc {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The room a window manager's frame takes round the picture; zero without one.
struct FrameBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The picture's place on the screen for a window opening on `usable` (the screen less its panels):
// the size the player last gave it when there is one (0 when none), else the largest 16:9 size;
// either way no larger than the usable area with the frame round it, and centred in that area.
PixelRect place_window(const PixelRect& usable, const FrameBorders& borders, int remembered_width, int remembered_height);

}  // namespace wc
