/*
 * Works out a UI element's rectangle from its anchors, recursing through the parents until a
 * canvas gives the outermost size.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace wc {

WC_REGISTER(RectTransform, Component, "RectTransform") {
    c.field("anchor_min", &RectTransform::anchor_min);
    c.field("anchor_max", &RectTransform::anchor_max);
    c.field("pivot", &RectTransform::pivot);
    c.field("anchored_position", &RectTransform::anchored_position);
    c.field("size", &RectTransform::size);
}

Rect RectTransform::rect_in(const Rect& parent) const {
    Vec2 span = parent.size();
    Vec2 lo = parent.min + span * anchor_min;
    Vec2 hi = parent.min + span * anchor_max;
    // In a parent 800 wide, anchors 0 and 1 with size -20 give 780; with pivot 0.5 and no offset,
    // the box runs from 10 to 790.
    Vec2 extent = (hi - lo) + size;
    Vec2 anchor_point = lo + (hi - lo) * pivot;
    Vec2 origin = anchor_point + anchored_position - extent * pivot;
    return {origin, origin + extent};
}

Rect RectTransform::canvas_rect() const {
    Transform* parent = transform().parent();
    Rect outer;
    // A canvas's own object ignores its anchors and fills the canvas, which ends the recursion.
    if (Canvas* own = get_component<Canvas>()) return {Vec2(0), own->size()};
    if (parent) {
        if (auto* rt = parent->game_object().get_component<RectTransform>()) outer = rt->canvas_rect();
        else if (auto* c = parent->game_object().get_component_in_parent<Canvas>()) outer = {Vec2(0), c->size()};
    }
    // With no parent or canvas found, outer is an empty rectangle at the origin.
    return rect_in(outer);
}

}  // namespace wc
