#include "WorldTest.h"
#include "platform/terrain/Terrain.h"
#include "world/TerrainQualitySettings.h"

namespace {

// The eight detail settings in the preset table's column order.
std::vector<float> detail_of(const wc::Terrain& t) {
    return {t.tree_distance,
            t.tree_billboard_distance,
            t.tree_cross_fade_length,
            float(t.tree_maximum_full_lod_count),
            t.detail_object_distance,
            t.heightmap_pixel_error,
            float(t.heightmap_maximum_lod),
            t.basemap_distance};
}

}  // namespace

using TerrainQualitySettingsTest = WorldTest;

TEST_F(TerrainQualitySettingsTest, SetsThePresetOfTheDeviceLevelOnStartAndLogsEveryTime) {
    struct Case {
        int level;
        std::vector<float> detail;  // empty: the terrain keeps its own settings
    };
    const Case cases[] = {
        {0, {250, 30, 5, 5, 30, 20, 1, 100}},
        {2, {650, 75, 25, 20, 60, 8, 0, 500}},
        {5, {2000, 250, 50, 100, 200, 5, 0, 1000}},
        {6, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        e().world.clear();
        e().log.clear();
        wc::GameObject* ground = e().world.create("Terrain");
        ground->add_component<wc::Terrain>();
        wc::Terrain& terrain = *ground->get_component<wc::Terrain>();
        terrain.tree_distance = 1;  // a value no preset has
        std::vector<float> before = detail_of(terrain);
        e().device.graphics_quality = c.level;
        make<TerrainQualitySettings>("quality");
        EXPECT_FALSE(e().log.contains("updating terrain quality"));  // not before start
        frames(1);
        EXPECT_TRUE(e().log.contains("updating terrain quality")) << c.level;
        EXPECT_EQ(detail_of(terrain), c.detail.empty() ? before : c.detail) << "level " << c.level;
        // a later change of level does not reach the terrain
        e().device.graphics_quality = 4;
        frames(1);
        EXPECT_EQ(detail_of(terrain), c.detail.empty() ? before : c.detail) << "level " << c.level;
    }
}
