#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace wc {

WC_REGISTER(Canvas, Component, "Canvas") {
    c.field("world_space", &Canvas::world_space);
    c.field("sort_order", &Canvas::sort_order);
    c.field("reference_size", &Canvas::reference_size);
    c.field("world_size", &Canvas::world_size);
}

// Wider screens widen the canvas and keep its height; a screen narrower than 4:3 keeps the 4:3
// width instead and grows taller, so controls anchored to the two sides never meet in the middle.
Vec2 Canvas::size() const {
    if (world_space) return world_size;
    const Device& d = engine().device;
    if (d.screen_width <= 0 || d.screen_height <= 0) return reference_size;
    const float aspect = float(d.screen_width) / float(d.screen_height);
    const float width = reference_size.y * std::max(aspect, kNarrowestAspect);
    return {width, width / aspect};
}

}  // namespace wc
