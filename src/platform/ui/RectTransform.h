#pragma once
// Where a UI element sits inside its parent element (or its canvas): anchors as fractions of the
// parent, an offset of the pivot from the anchors and a size added to the anchors' span.
//   anchors (0,0)-(1,1) and size (0,0): fill the parent; anchors (0.5,0.5) and size (200,50): a
//   200x50 box centred on the parent's centre.
#include "platform/core/Registry.h"

namespace wc {

struct Rect {
    Vec2 min{0};
    Vec2 max{0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

class RectTransform : public Component {
    WC_CLASS(RectTransform)
    Vec2 anchor_min{0.5f};
    Vec2 anchor_max{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchored_position{0};  // pivot's offset from the anchor point
    Vec2 size{100, 100};        // added to the span between the anchors

    // This element's rectangle within a parent rectangle.
    Rect rect_in(const Rect& parent) const;
    // Its rectangle in canvas units, through every RectTransform above it up to the canvas.
    Rect canvas_rect() const;
};

}  // namespace wc
