/*
 * Exposes the capsule's radius and height as properties, each floored at zero and followed by
 * shape_changed().
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/Registry.h"

namespace wc {

WC_REGISTER(CapsuleCollider, Collider, "CapsuleCollider") {
    c.property("radius", &CapsuleCollider::radius, &CapsuleCollider::set_radius);
    c.property("height", &CapsuleCollider::height, &CapsuleCollider::set_height);
}

void CapsuleCollider::set_radius(float radius) {
    // A radius of -0.5 is stored as 0, and the height keeps its value.
    radius_ = std::max(0.0f, radius);
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    height_ = std::max(0.0f, height);
    shape_changed();
}

}  // namespace wc
