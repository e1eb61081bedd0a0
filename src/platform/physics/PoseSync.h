#pragma once
// Poses between the transforms and Bullet: moves made by hand (and move requests) go in before a
// step, the simulated poses come out after it. Private to the physics module.
#include "platform/physics/PhysicsBackend.h"

namespace wc {
class GameObject;
}

namespace wc::detail {

void sync_before_step(Backend& backend, float dt);
// Writes the moved bodies' poses to their transforms. True when a body that the step before left
// asleep is awake now.
bool write_after_step(Backend& backend);
// Puts the bodies and colliders under `object` where their transforms are now, at rest or keeping
// their motion. Moves requested before are dropped: they were aimed in the old place.
void follow(Backend& backend, GameObject& object, bool at_rest);

}  // namespace wc::detail
