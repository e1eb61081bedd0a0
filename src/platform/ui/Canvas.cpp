/*
 * Registers the canvas fields and works out the layout size for its children.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"

namespace wc {

WC_REGISTER(Canvas, Component, "Canvas") {
    c.field("world_space", &Canvas::world_space);
    c.field("sort_order", &Canvas::sort_order);
    c.field("reference_size", &Canvas::reference_size);
    c.field("world_size", &Canvas::world_size);
}

Vec2 Canvas::size() const {
    if (world_space) return world_size;
    const Device& d = engine().device;
    // Without a usable screen size the reference size stands in, which also avoids dividing by
    // zero.
    if (d.screen_width <= 0 || d.screen_height <= 0) return reference_size;
    // A 2400 by 1080 screen with reference height 720 gives 1600 by 720.
    return {reference_size.y * float(d.screen_width) / float(d.screen_height), reference_size.y};
}

}  // namespace wc
