/*
 * Adds Terrain to the registry that the caller passes in.
 */
#include "platform/terrain/Classes.h"

#include "platform/core/Registry.h"
#include "platform/terrain/Terrain.h"

namespace wc {

void register_terrain_classes(Registry& registry) { registry.add<Terrain>(); }

}  // namespace wc
