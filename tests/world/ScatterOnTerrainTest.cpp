/*
 * Instantiates the game's rock prefab over a terrain centred on the origin and checks that one
 * frame is enough to set its twelve children on the ground, at the height given by the prefab's
 * own AboveGround.
 */
#include "WorldTest.h"
#include "platform/terrain/Terrain.h"
#include "world/ScatterOnTerrain.h"

using ScatterOnTerrainTest = WorldTest;

TEST_F(ScatterOnTerrainTest, TheRocksStandOnTheTerrainAfterTheFirstFrame) {
    wc::GameObject* ground = e().world.create("Terrain");
    ground->transform().set_position(wc::Vec3(-64, 0, -64));
    wc::Terrain* terrain = ground->add_component<wc::Terrain>();
    terrain->size = wc::Vec3(128, 12, 128);
    terrain->resolution = 33;
    terrain->rebuild();
    std::string error;
    const wc::GameObject* rocks_prefab = e().content.prefab("world_rocks", error);
    ASSERT_TRUE(rocks_prefab) << error;
    wc::GameObject* rocks = e().world.instantiate(*rocks_prefab);
    frames(1);
    const float above = rocks->get_component<SpawnInArea>()->AboveGround;
    ASSERT_EQ(rocks->transform().child_count(), 12u);
    for (wc::Transform* rock : rocks->transform().children()) {
        wc::Vec3 p = rock->position();
        EXPECT_NEAR(p.y, terrain->sample_height(p) + above, 1e-3f) << rock->game_object().name();
        // The origin lies in the middle of this terrain, so a rock left there would still be
        // within its bounds.
        EXPECT_NE(p, wc::Vec3(0)) << rock->game_object().name();
    }
}
