#pragma once
// A small sign drawn from shapes in its box: a padlock, a check mark, a frame around the box, and
// the HUD's signs beside its meters and numbers (heart, drumstick, droplet, bolt, coin, star).
#include "platform/core/Registry.h"

namespace wc {

class Icon : public Component {
    WC_CLASS(Icon)
    enum class Shape { None, Lock, Check, Frame, Heart, Drumstick, Droplet, Bolt, Coin, Star };

    Shape shape = Shape::None;
    Color color{1, 1, 1, 1};
};

}  // namespace wc
