/*
 * Adds the collider classes and Rigidbody to the registry the caller passes in, with Collider
 * ahead of BoxCollider and CapsuleCollider, which name it as their base.
 */
#include "platform/physics/Classes.h"

#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace wc {

void register_physics_classes(Registry& registry) {
    registry.add<Collider>();
    registry.add<BoxCollider>();
    registry.add<CapsuleCollider>();
    registry.add<Rigidbody>();
    registry.add<SphereCollider>();
    registry.add<TerrainCollider>();
}

}  // namespace wc
