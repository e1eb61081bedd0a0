#pragma once
// Scene dressing: hands each of its objects to a SpawnInArea once, on start, so they stand at random
// spots on the terrain (SpawnInArea itself places only what it is given).
#include <vector>

#include "platform/core/Registry.h"
#include "world/SpawnInArea.h"

class ScatterOnTerrain : public wc::Behaviour {
    WC_CLASS(ScatterOnTerrain)

    void on_start() override;

    wc::Ref<SpawnInArea> spawner;
    std::vector<wc::Ref<wc::GameObject>> objects;
};
