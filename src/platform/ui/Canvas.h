#pragma once
// The root of a piece of UI. A screen canvas covers the screen and is laid out in reference units:
// it keeps the reference height and takes the width of the screen's shape (so a 4:3 screen is
// narrower in units and a tall phone wider, and controls keep their size); below 4:3 it keeps the
// 4:3 width and grows taller instead. A world canvas hangs
// in the scene (health bars).
#include "platform/core/Registry.h"

namespace wc {

class Canvas : public Component {
    WC_CLASS(Canvas)
    bool world_space = false;
    int sort_order = 0;              // higher draws on top
    Vec2 reference_size{1280, 720};  // layout units of a screen canvas
    Vec2 world_size{1, 0.2f};        // metres covered by a world canvas

    // The size its children are laid out in (a screen canvas's follows the device's screen).
    Vec2 size() const;
    static constexpr float kNarrowestAspect = 4.0f / 3.0f;
};

}  // namespace wc
