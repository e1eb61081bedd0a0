/*
 * Registers the capsule's radius, height and axis; each setter clamps its value before marking the
 * shape for rebuilding.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/Registry.h"

namespace wc {

WC_REGISTER(CapsuleCollider, Collider, "CapsuleCollider") {
    c.property("radius", &CapsuleCollider::radius, &CapsuleCollider::set_radius, Range{0, 1e4, true});
    c.property("height", &CapsuleCollider::height, &CapsuleCollider::set_height, Range{0, 1e4});
    c.property("direction", &CapsuleCollider::direction, &CapsuleCollider::set_direction, Range{0, 2});
}

void CapsuleCollider::set_direction(int axis) {
    // An axis out of range takes the nearer end: 5 becomes 2, -1 becomes 0.
    direction_ = std::clamp(axis, 0, 2);
    shape_changed();
}

void CapsuleCollider::set_radius(float radius) {
    // Zero comes first so that a NaN, which fails the comparison, also ends as zero.
    radius_ = std::max(0.0f, radius);
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    // Stored without regard to the radius, so the two can be set in either order.
    height_ = std::max(0.0f, height);
    shape_changed();
}

}  // namespace wc
