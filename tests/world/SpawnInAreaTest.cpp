/*
 * Checks how a spawner puts an object on a terrain at random: within bounds, at the right height,
 * as often as a grey map allows, and not at all when no spot is accepted. The fixture builds the
 * terrain, the spawner and one rock. Each test then sets the map, the ground's name or the
 * terrain-only switch, draws many times and looks at where the rock stands. The draws are random,
 * so limits on counts and shares leave room for chance, while limits on a single spot are strict.
 */
#include <cmath>

#include "WorldTest.h"
#include "platform/physics/BoxCollider.h"
#include "platform/terrain/Terrain.h"
#include "world/SpawnInArea.h"

namespace {

wc::Texture plain(float grey) {
    return wc::Texture("map", wc::Texture::Pattern::Plain, {grey, grey, grey, 1}, {0, 0, 0, 1}, 1, 8);
}

}  // namespace

// A 64 x 20 x 64 terrain with its corner at (100, 0, -50) and a rock to place on it.
class SpawnInAreaTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ground = e().world.create("Terrain");
        // The corner is off the origin so that mixing up world and terrain coordinates shows:
        // local (10, 0, 10) is world (110, 0, -40).
        ground->transform().set_position(kCorner);
        terrain = ground->add_component<wc::Terrain>();
        terrain->size = wc::Vec3(64, 20, 64);
        terrain->resolution = 33;
        terrain->rebuild();
        spawner = make<SpawnInArea>("spawner");
        rock = e().world.create("rock");
        rock->transform().set_position(kAway);
    }
    // Where the rock stands relative to the terrain's corner.
    wc::Vec3 rock_on_terrain() const { return rock->transform().position() - kCorner; }

    static constexpr wc::Vec3 kCorner{100, 0, -50};
    // Far below and beside the terrain, so no accepted spot can equal it and a rock still here was
    // not moved.
    static constexpr wc::Vec3 kAway{0, -500, 0};
    wc::GameObject* ground = nullptr;
    wc::Terrain* terrain = nullptr;
    SpawnInArea* spawner = nullptr;
    wc::GameObject* rock = nullptr;
};

TEST_F(SpawnInAreaTest, PlacesTheObjectAboveGroundAnywhereOnTheTerrainFacingAnyWay) {
    // Both start at the opposite end of the range, so the first draw replaces them.
    float lowest_x = 64, highest_x = 0;
    int turned = 0;
    for (int i = 0; i < 200; ++i) {
        spawner->RandomPositionOnTerrain(rock);
        wc::Vec3 p = rock->transform().position();
        wc::Vec3 local = rock_on_terrain();
        ASSERT_GE(local.x, 0);
        ASSERT_LE(local.x, 64);
        ASSERT_GE(local.z, 0);
        ASSERT_LE(local.z, 64);
        EXPECT_NEAR(p.y, terrain->sample_height(p) + spawner->AboveGround, 1e-3f);
        lowest_x = std::min(lowest_x, local.x);
        highest_x = std::max(highest_x, local.x);
        if (rock->transform().rotation() != wc::identity_quat()) ++turned;
    }
    // Of 64 units, the outer 8 on each side must be hit. All 200 even draws miss one such strip
    // with a chance of (7/8)^200, far below one in a billion.
    EXPECT_LT(lowest_x, 8);
    EXPECT_GT(highest_x, 56);
    EXPECT_GT(turned, 190);
    // The turn goes to the placed object, not to the spawner.
    EXPECT_EQ(spawner->transform().rotation(), wc::identity_quat());
}

TEST_F(SpawnInAreaTest, AGreyMapLetsThroughAboutItsGreyShareOfSpots) {
    struct Case {
        float grey;
        float low, high;
    };
    // White must pass every draw and black none, so their limits are exact. For grey 0.5 over 4000
    // draws the share's standard deviation is about 0.008, so a margin of 0.05 is some six
    // deviations.
    const Case cases[] = {{1, 1, 1}, {0.5f, 0.45f, 0.55f}, {0.25f, 0.2f, 0.3f}, {0, 0, 0}};
    for (const Case& c : cases) {
        spawner->SpawnMap = plain(c.grey);
        int passed = 0;
        const int draws = 4000;
        for (int i = 0; i < draws; ++i)
            if (spawner->map_accepts(e().random.range(0.0f, 64.0f), e().random.range(0.0f, 64.0f), terrain->size)) ++passed;
        float share = float(passed) / draws;
        EXPECT_GE(share, c.low) << "grey " << c.grey;
        EXPECT_LE(share, c.high) << "grey " << c.grey;
    }
}

TEST_F(SpawnInAreaTest, TheMapIsLaidOverTheTerrainFromItsCorner) {
    // 2 x 2 pixels, white only at (1, 0) and (0, 1). Spots round to the nearest pixel, so pixel 0
    // covers the first 16 units of each axis and pixel 1 the other 48.
    spawner->SpawnMap = wc::Texture("quarters", wc::Texture::Pattern::Checker, {0, 0, 0, 1}, {1, 1, 1, 1}, 2, 2);
    int checked = 0;
    for (int i = 0; i < 200; ++i) {
        spawner->RandomPositionOnTerrain(rock);
        wc::Vec3 local = rock_on_terrain();
        // On the border between pixels float rounding may pick either side, so such spots prove
        // nothing.
        if (std::abs(local.x - 16) < 1e-3f || std::abs(local.z - 16) < 1e-3f) continue;
        // Exactly one coordinate may lie beyond 16: (40, 5) falls on white pixel (1, 0) and
        // passes, while (40, 40) falls on black pixel (1, 1) and would fail.
        EXPECT_NE(local.x > 16, local.z > 16) << local.x << "," << local.z;
        ++checked;
    }
    EXPECT_GT(checked, 190);
}

TEST_F(SpawnInAreaTest, GivesUpAfterItsAttemptsAndLeavesTheObjectWhereItWas) {
    struct Case {
        const char* what;
        float grey;  // of the map; negative: no map
        const char* ground_name;
        bool terrain_only;
        bool placed;
    };
    const Case cases[] = {
        {"black map", 0, "Terrain", true, false},
        {"no object named Terrain", -1, "Ground", true, false},
        {"any ground will do", -1, "Ground", false, true},
    };
    for (const Case& c : cases) {
        // The cases share one rock and one log, so both are reset, or an earlier placement or
        // message would count for the next case.
        rock->transform().set_position(kAway);
        e().log.clear();
        spawner->SpawnMap = c.grey < 0 ? wc::Texture() : plain(c.grey);
        ground->set_name(c.ground_name);
        spawner->TerrainOnly = c.terrain_only;
        spawner->RandomPositionOnTerrain(rock);
        // The rock moves exactly when a spot was found, and the message appears exactly when none
        // was.
        EXPECT_EQ(rock->transform().position() != kAway, c.placed) << c.what;
        EXPECT_EQ(e().log.contains("no spot on the terrain accepted rock after 1000 attempts"), !c.placed) << c.what;
    }
}

TEST_F(SpawnInAreaTest, OnlyTheTerrainCountsAsGroundUnlessTold) {
    // a roof over the half of the terrain nearer its corner along x
    wc::GameObject* roof = e().world.create("Roof");
    // The box spans 0 to 32 along x, the full 64 along z and 24.5 to 25.5 in height, so its top
    // clears the terrain's greatest height of 20.
    roof->transform().set_position(kCorner + wc::Vec3(16, 25, 32));
    roof->add_component<wc::BoxCollider>()->set_size(wc::Vec3(32, 1, 64));
    int on_roof = 0;
    // False must come last: the count is reset on each pass, and the check after the loop reads
    // the one left by the final pass.
    for (bool terrain_only : {true, false}) {
        spawner->TerrainOnly = terrain_only;
        on_roof = 0;
        for (int i = 0; i < 100; ++i) {
            spawner->RandomPositionOnTerrain(rock);
            if (std::abs(rock->transform().position().y - (25.5f + spawner->AboveGround)) < 1e-3f) ++on_roof;
        }
        if (terrain_only) {
            EXPECT_EQ(on_roof, 0);
        }
    }
    // The roof covers half the area, so about 50 of 100 draws should land on it; 30 is four
    // standard deviations lower.
    EXPECT_GT(on_roof, 30);
}
