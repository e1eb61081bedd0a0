#pragma once
// Puts an object at a random spot on the active terrain, a little above the ground. An optional
// grey-scale map over the terrain weights the spots: white always passes, black never.
#include "platform/core/Registry.h"
#include "platform/graphics/Texture.h"

class SpawnInArea : public wc::Behaviour {
    WC_CLASS(SpawnInArea)

    // Gives up after kMaxAttempts drawn spots and leaves `obj` where it was, with a warning.
    void RandomPositionOnTerrain(wc::Ref<wc::GameObject> obj);

    wc::Texture SpawnMap;  // none when not valid()
    float Offset = 10;
    float AboveGround = 1;
    bool TerrainOnly = true;

    static constexpr int kMaxAttempts = 1000;

    // Whether the map lets the spot (x, z) of a terrain of `size` through; a spot of grey g passes with chance g.
    bool map_accepts(float x, float z, wc::Vec3 size) const;
};
