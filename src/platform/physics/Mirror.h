#pragma once
// Keeps Bullet's objects in step with the colliders and bodies: builds what changed before a step
// or a query, and wakes what a change may set moving. Private to the physics module.
#include "platform/physics/PhysicsBackend.h"

namespace wc::detail {

// Builds every changed collider and body; cheap when nothing changed.
void refresh(Backend& backend);
// Before a step: rebuilds the bodies whose constraints, changed since, call for the other kind of
// shape (a lone collider's own or a compound). Left to the step, so constraints changed and set
// back within a frame cost nothing.
void rebuild_changed_shapes(Backend& backend);
// Takes the body out of Bullet's world until the next refresh builds it again.
void take_out(Backend& backend, BodySlot& body);
// Removes a collider's own Bullet object (a still collider or a trigger).
void drop_object(Backend& backend, ColliderSlot& collider);
// Constraints and gravity, which need no rebuild.
void apply_settings(Backend& backend, BodySlot& body);

void wake(BodySlot& body);
// Wakes the bodies whose bounds overlap the object's.
void wake_overlapping(Backend& backend, const btCollisionObject& object);
// Wakes the bodies touching the object: what rests on it must fall when it goes.
void wake_touching(Backend& backend, const btCollisionObject& object);

// Where the collider's shape is in the world now.
btTransform collider_pose(const ColliderSlot& collider);
// 0 on the axes the constraints freeze, 1 on the others.
Vec3 freeze_mask(int constraints, int x, int y, int z);

}  // namespace wc::detail
