/*
 * Keeps a sphere's radius at zero or above (-2 becomes 0) and reports a shape change on every set,
 * even to an equal value.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/core/Registry.h"

namespace wc {

WC_REGISTER(SphereCollider, Collider, "SphereCollider") {
    c.property("radius", &SphereCollider::radius, &SphereCollider::set_radius, Range{0, 1e4, true});
}

void SphereCollider::set_radius(float radius) {
    radius_ = std::max(0.0f, radius);
    shape_changed();
}

}  // namespace wc
