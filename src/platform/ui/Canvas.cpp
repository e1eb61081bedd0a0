#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"

namespace wc {

WC_REGISTER(Canvas, Component, "Canvas") {
    c.field("world_space", &Canvas::world_space);
    c.field("sort_order", &Canvas::sort_order);
    c.field("reference_size", &Canvas::reference_size);
    c.field("world_size", &Canvas::world_size);
}

Vec2 Canvas::screen_to_canvas(Vec2 pixel) const {
    const Device& d = engine().device;
    Vec2 screen(float(d.screen_width), float(d.screen_height));
    return pixel / screen * reference_size;
}

}  // namespace wc
