/*
 * Registers the box's size and marks the shape for rebuilding whenever it is set.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Registry.h"

namespace wc {

WC_REGISTER(BoxCollider, Collider, "BoxCollider") {
    c.property("size", &BoxCollider::size, &BoxCollider::set_size, Range{0, 1e4});
}

void BoxCollider::set_size(Vec3 size) {
    // Clamped per axis: (-1, 2, 3) is stored as (0, 2, 3).
    size_ = glm::max(size, Vec3(0));
    shape_changed();
}

}  // namespace wc
