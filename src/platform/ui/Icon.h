#pragma once
// A small sign drawn from shapes in its box: a padlock, a check mark, a frame around the box, and
// the HUD's signs beside its meters and numbers (heart, drumstick, droplet, bolt, coin, star), and
// the guidance's signs: an arrow turned by `angle`, a map pin and a dot.
#include "platform/core/Registry.h"

namespace wc {

class Icon : public Component {
    WC_CLASS(Icon)
    enum class Shape { None, Lock, Check, Frame, Heart, Drumstick, Droplet, Bolt, Coin, Star, Arrow, Pin, Dot };

    Shape shape = Shape::None;
    Color color{1, 1, 1, 1};
    float angle = 0;  // degrees clockwise from pointing up (the arrow)
};

}  // namespace wc
