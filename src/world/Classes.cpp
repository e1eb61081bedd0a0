/*
 * Adds the world's behaviour classes to the registry the caller passes in, one call for each
 * class. This has to happen before content naming these classes is loaded, and a class's own
 * WC_REGISTER block does not replace its line here.
 */
#include "world/Classes.h"

#include "platform/core/Registry.h"
#include "world/Ambience.h"
#include "world/BlastFlash.h"
#include "world/CameraShake.h"
#include "world/FallGuard.h"
#include "world/MoveWorld.h"
#include "world/ScatterOnTerrain.h"
#include "world/SpawnInArea.h"
#include "world/Sun.h"
#include "world/TerrainQualitySettings.h"
#include "world/TreeExplosion.h"

void register_world_classes(wc::Registry& registry) {
    registry.add<Ambience>();
    registry.add<BlastFlash>();
    registry.add<CameraShake>();
    registry.add<FallGuard>();
    registry.add<MoveWorld>();
    registry.add<ScatterOnTerrain>();
    registry.add<SpawnInArea>();
    registry.add<Sun>();
    registry.add<TerrainQualitySettings>();
    registry.add<TreeExplosion>();
}
