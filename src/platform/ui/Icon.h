#pragma once
// A small sign drawn from shapes in its box: a padlock, a check mark, or a frame around the box.
#include "platform/core/Registry.h"

namespace wc {

class Icon : public Component {
    WC_CLASS(Icon)
    enum class Shape { None, Lock, Check, Frame };

    Shape shape = Shape::None;
    Color color{1, 1, 1, 1};
};

}  // namespace wc
