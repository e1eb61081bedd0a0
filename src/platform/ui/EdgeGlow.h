#pragma once
// A glow along the edges of its canvas, strongest at each edge and fading inwards, each side with
// its own strength (0..1): the red edge of a screen when the player is hurt, brighter on the side
// the blow came from.
#include "platform/core/Registry.h"

namespace wc {

class EdgeGlow : public Component {
    WC_CLASS(EdgeGlow)
    Color color{0.8f, 0.05f, 0.05f, 0.75f};
    float width = 0.22f;  // how far in it reaches, as a share of the canvas's shorter side
    float left = 0, right = 0, top = 0, bottom = 0;
};

}  // namespace wc
