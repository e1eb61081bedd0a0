/*
 * Works out the room left inside the borders first, then sizes the picture to it and centres it
 * there.
 */
#include "platform/desktop/WindowPlacement.h"

#include <algorithm>

namespace wc {

PixelRect place_window(const PixelRect& usable, const FrameBorders& borders, int remembered_width, int remembered_height) {
    const int room_w = std::max(1, usable.w - borders.left - borders.right);
    const int room_h = std::max(1, usable.h - borders.top - borders.bottom);
    PixelRect picture;
    if (remembered_width > 0 && remembered_height > 0) {
        picture.w = std::min(remembered_width, room_w);
        picture.h = std::min(remembered_height, room_h);
    } else {
        // Room of 1920 by 1000 gives a width of min(1920, 1777) = 1777 and a height of 999, within
        // the room.
        picture.w = std::min(room_w, room_h * 16 / 9);
        picture.h = picture.w * 9 / 16;
    }
    picture.x = usable.x + borders.left + (room_w - picture.w) / 2;
    picture.y = usable.y + borders.top + (room_h - picture.h) / 2;
    return picture;
}

}  // namespace wc
