/*
 * Binds the glow's colour, reach and four side strengths to the field names that content uses.
 */
#include "platform/ui/EdgeGlow.h"

namespace wc {

WC_REGISTER(EdgeGlow, Component, "EdgeGlow") {
    c.field("color", &EdgeGlow::color);
    c.field("width", &EdgeGlow::width);
    c.field("left", &EdgeGlow::left);
    c.field("right", &EdgeGlow::right);
    c.field("top", &EdgeGlow::top);
    c.field("bottom", &EdgeGlow::bottom);
}

}  // namespace wc
