/*
 * Registers the shape, colour and angle of Icon as fields.
 */
#include "platform/ui/Icon.h"

namespace wc {

WC_REGISTER(Icon, Component, "Icon") {
    c.field("shape", &Icon::shape);
    c.field("color", &Icon::color);
    c.field("angle", &Icon::angle);
}

}  // namespace wc
