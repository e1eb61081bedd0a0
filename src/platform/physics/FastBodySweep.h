#pragma once
// Bullet sweeps only single convex shapes, and many of our bodies are compounds: a body that moved further
// in one step than its sweep sphere is wide is swept back along its path here, and stopped where it
// first met something solid, so it cannot pass through the ground. Private to the physics module.
#include "platform/physics/PhysicsBackend.h"

namespace wc::detail {

// After a step, from where each body started it (BodySlot::step_start).
void sweep_fast_bodies(Backend& backend);

}  // namespace wc::detail
