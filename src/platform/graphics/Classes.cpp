/*
 * Adds the directional light and mesh renderer classes to the registry that the caller passes.
 */
#include "platform/graphics/Classes.h"

#include "platform/core/Registry.h"
#include "platform/graphics/DirectionalLight.h"
#include "platform/graphics/MeshRenderer.h"

namespace wc {

void register_graphics_classes(Registry& registry) {
    registry.add<DirectionalLight>();
    registry.add<MeshRenderer>();
}

}  // namespace wc
