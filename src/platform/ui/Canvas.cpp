#include "platform/ui/Canvas.h"

namespace wc {

WC_REGISTER(Canvas, Component, "Canvas") {
    c.field("world_space", &Canvas::world_space);
    c.field("sort_order", &Canvas::sort_order);
    c.field("reference_size", &Canvas::reference_size);
    c.field("world_size", &Canvas::world_size);
}

}  // namespace wc
