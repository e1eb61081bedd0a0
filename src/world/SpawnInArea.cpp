/*
 * Places an object by trial: draw a spot over the terrain, let the map accept or refuse it, then
 * cast a ray down to find the ground. A refusal at any stage uses up one attempt and draws a fresh
 * spot. Draws come from the engine's shared generator, so each attempt also shifts what its other
 * users get.
 */
#include "world/SpawnInArea.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/terrain/Terrain.h"

WC_REGISTER(SpawnInArea, wc::Behaviour, "SpawnInArea") {
    c.field("SpawnMap", &SpawnInArea::SpawnMap);
    c.field("Offset", &SpawnInArea::Offset);
    c.field("AboveGround", &SpawnInArea::AboveGround);
    c.field("TerrainOnly", &SpawnInArea::TerrainOnly);
    c.method("RandomPositionOnTerrain", &SpawnInArea::RandomPositionOnTerrain);
}

bool SpawnInArea::map_accepts(float x, float z, wc::Vec3 size) const {
    int last = SpawnMap.size() - 1;
    // Rounding can reach one past the last pixel, hence the clamp: on a 256 pixel map over 300
    // units, x = 299.9 rounds to 256 and becomes 255.
    int column = std::clamp(int(std::lround(x * float(SpawnMap.size()) / size.x)), 0, last);
    int row = std::clamp(int(std::lround(z * float(SpawnMap.size()) / size.z)), 0, last);
    wc::Color c = SpawnMap.pixel(column, row);
    float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    if (grey <= 0) return false;
    return engine().random.value() < grey;
}

void SpawnInArea::RandomPositionOnTerrain(wc::Ref<wc::GameObject> obj) {
    wc::Terrain* terrain = wc::Terrain::active();
    if (!obj || !terrain) return;
    wc::Vec3 size = terrain->size;
    if (size.x <= 0 || size.z <= 0) return;
    wc::Random& random = engine().random;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        wc::Vec3 origin = terrain->transform().position();
        float x = random.range(0.0f, size.x);
        float z = random.range(0.0f, size.z);
        if (SpawnMap.valid() && !map_accepts(x, z, size)) continue;
        float ray_height = origin.y + size.y + Offset;
        wc::RaycastHit hit;
        if (!wc::physics(engine()).ray_cast(wc::Vec3(origin.x + x, ray_height, origin.z + z), wc::Vec3(0, -1, 0), hit))
            continue;
        // Compares the hit object's name, so a terrain object called anything else would have
        // every spot refused while TerrainOnly is set.
        if (TerrainOnly && hit.game_object()->name() != "Terrain") continue;
        // Ray height less hit distance is the ground's height: a ray from 60 that hits after 45
        // finds ground at 15, and AboveGround = 1 puts the object at 16.
        obj->transform().set_position(wc::Vec3(origin.x + x, ray_height - (hit.distance - AboveGround), origin.z + z));
        // A spawned thing faces any way; the spawner itself is left as it is.
        obj->transform().rotate(wc::Vec3(0, float(random.range(0, 360)), 0), wc::Space::World);
        return;
    }
    engine().log.warning("SpawnInArea: no spot on the terrain accepted " + obj->name() + " after " +
                         std::to_string(kMaxAttempts) + " attempts; it stays where it was");
}
