/*
 * Exposes the label's fields to content, with a range of 0 to 1000 on font_size.
 */
#include "platform/ui/Text.h"

namespace wc {

WC_REGISTER(Text, Component, "Text") {
    c.field("text", &Text::text);
    c.field("color", &Text::color);
    c.field("font_size", &Text::font_size, Range{0, 1000, true});
    c.field("alignment", &Text::alignment);
}

}  // namespace wc
