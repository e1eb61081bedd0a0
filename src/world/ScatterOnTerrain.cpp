/*
 * Passes each listed object to the spawner in list order, and does nothing when no spawner is set.
 */
#include "world/ScatterOnTerrain.h"

WC_REGISTER(ScatterOnTerrain, wc::Behaviour, "ScatterOnTerrain") {
    c.field("spawner", &ScatterOnTerrain::spawner);
    c.field("objects", &ScatterOnTerrain::objects);
}

void ScatterOnTerrain::on_start() {
    if (!spawner) return;
    for (const wc::Ref<wc::GameObject>& object : objects) spawner->RandomPositionOnTerrain(object);
}
