/*
 * Binds an image's fields for content and guards its fill amount.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace wc {

WC_REGISTER(Image, Component, "Image") {
    c.field("color", &Image::color);
    c.field("texture", &Image::texture);
    c.field("fill_method", &Image::fill_method);
    c.field("track", &Image::track);
    // A property rather than a field, so written values pass through the setter's clamp.
    c.property("fill_amount", &Image::fill_amount, &Image::set_fill_amount);
}

void Image::set_fill_amount(float fill) { fill_amount_ = std::isnan(fill) ? 0.0f : clamp01(fill); }

}  // namespace wc
