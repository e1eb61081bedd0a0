#pragma once
// A UI text label.
#include <string>

#include "platform/core/Registry.h"

namespace wc {

class Text : public Component {
    WC_CLASS(Text)
    enum class Align { Left, Center, Right };

    std::string text;
    Color color{1, 1, 1, 1};
    int font_size = 24;  // canvas units
    Align alignment = Align::Center;

    // Scenarios compare a text by what it shows.
    nlohmann::json display_value() const override { return text; }
};

}  // namespace wc
