#pragma once
// Ray and sphere casts against Bullet's world, with the layer and trigger filters and the hit
// record of the physics world's queries. Private to the physics module.
#include <cstdint>

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBackend.h"

namespace wc::detail {

// `mask` is a layer mask (the project's default already put in); `triggers` whether triggers are hit.
bool ray_cast(Backend& backend, Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance, uint32_t mask,
              bool triggers);
bool sphere_cast(Backend& backend, Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float max_distance,
                 uint32_t mask, bool triggers);

}  // namespace wc::detail
