/*
 * Copies one row of a fixed table onto the active terrain, chosen by the device's quality level.
 * The values are copied, so a later change of level or of active terrain takes effect only when
 * UpdateQuality runs again.
 */
#include "world/TerrainQualitySettings.h"

#include "platform/core/Engine.h"
#include "platform/terrain/Terrain.h"

WC_REGISTER(TerrainQualitySettings, wc::Behaviour, "TerrainQualitySettings") {
    c.method("UpdateQuality", &TerrainQualitySettings::UpdateQuality);
}

// One row per graphics quality level, lowest first.
const TerrainQualitySettings::Preset TerrainQualitySettings::kPresets[6] = {
    {250, 30, 5, 5, 30, 20, 1, 100},   {500, 50, 10, 10, 40, 10, 1, 250},    {650, 75, 25, 20, 60, 8, 0, 500},
    {800, 100, 40, 30, 75, 5, 0, 800}, {1000, 150, 50, 50, 100, 5, 0, 1000}, {2000, 250, 50, 100, 200, 5, 0, 1000},
};

void TerrainQualitySettings::UpdateQuality() {
    engine().log.debug("updating terrain quality");
    int level = engine().device.graphics_quality;
    // The bounds match the six rows of kPresets and must change with them, since the level is used
    // directly as an index.
    if (level < 0 || level > 5) return;
    wc::Terrain* terrain = wc::Terrain::active();
    if (!terrain) return;
    // Rows are filled by position in Preset's field order; level 2 reads the third row, giving
    // tree_distance 650 and heightmap_pixel_error 8.
    const Preset& p = kPresets[level];
    terrain->tree_distance = p.tree_distance;
    terrain->tree_billboard_distance = p.tree_billboard_distance;
    terrain->tree_cross_fade_length = p.tree_cross_fade_length;
    terrain->tree_maximum_full_lod_count = p.tree_maximum_full_lod_count;
    terrain->detail_object_distance = p.detail_object_distance;
    terrain->heightmap_pixel_error = p.heightmap_pixel_error;
    terrain->heightmap_maximum_lod = p.heightmap_maximum_lod;
    terrain->basemap_distance = p.basemap_distance;
}
