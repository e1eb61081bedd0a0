#pragma once
// A UI picture: a colour, an optional texture and a fill amount (bars and meters show their value
// as the filled fraction). The fill is always within 0..1, whatever is written to it.
#include "platform/core/Registry.h"
#include "platform/graphics/Texture.h"

namespace wc {

class Image : public Component {
    WC_CLASS(Image)
    enum class FillMethod { None, Horizontal, Vertical, Radial };

    Color color{1, 1, 1, 1};
    Texture texture;
    FillMethod fill_method = FillMethod::Horizontal;
    Color track{0, 0, 0, 0};  // drawn over the whole box under the fill, so an empty bar still shows

    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float fill);  // clamped to 0..1; not-a-number counts as 0

    // Scenarios compare an image by its fill.
    nlohmann::json display_value() const override { return fill_amount_; }

private:
    float fill_amount_ = 1;
};

}  // namespace wc
