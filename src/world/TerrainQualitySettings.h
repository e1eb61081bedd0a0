#pragma once
// Sets the active terrain's detail from the device's graphics quality level, once, on start.
#include "platform/core/Registry.h"

class TerrainQualitySettings : public wc::Behaviour {
    WC_CLASS(TerrainQualitySettings)

    void on_start() override { UpdateQuality(); }
    // Levels outside 0..5 leave the terrain as it is.
    void UpdateQuality();

    struct Preset {
        float tree_distance;
        float tree_billboard_distance;
        float tree_cross_fade_length;
        int tree_maximum_full_lod_count;
        float detail_object_distance;
        float heightmap_pixel_error;
        int heightmap_maximum_lod;
        float basemap_distance;
    };
    static const Preset kPresets[6];
};
