/*
 * Builds terrains from scene JSON on the engine fixture and checks the ground they generate, how
 * the collider and ray casts agree with it, and the trees, active terrain, settings and fog. The
 * fixture's load builds the objects, hands them to the world and returns the first, from which the
 * Terrain component is taken. One test splits these steps to look at the ground before the world
 * adopts it. Heights in the field are local to the terrain, while sample_height answers in world
 * space, with the object's position added.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fixtures/EngineFixture.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/terrain/Environment.h"
#include "platform/terrain/Terrain.h"

namespace wc::test {

class TerrainTest : public EngineOnDataTest {
protected:
    // Builds objects from scene JSON and puts them in the world.
    GameObject* load(const nlohmann::json& scene) {
        ObjectSet objects;
        std::string error;
        // EXPECT rather than ASSERT, because gtest's fatal checks cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(build_objects(scene, "test scene", e().content, objects, error)) << error;
        // Taken before the move, which empties the local set. The object stays at its address
        // while ownership passes to the world, so the raw pointer remains usable; an empty scene
        // gives null.
        GameObject* first = objects.empty() ? nullptr : objects.front().get();
        e().world.adopt(std::move(objects));
        return first;
    }
    Terrain* terrain(int seed, Vec3 at = Vec3(0)) {
        // Apart from seed and position the fields are fixed, so two calls differ in their ground
        // by the seed alone. The tests rely on 30 as the greatest height and on there being two
        // prototypes.
        return load({{"objects",
                      {{{"name", "Terrain"},
                        {"position", {at.x, at.y, at.z}},
                        {"components",
                         {{{"type", "Terrain"},
                           {"fields",
                            {{"seed", seed},
                             {"size", {128, 30, 96}},
                             {"resolution", 65},
                             {"tree_count", 40},
                             {"tree_prototypes", {"Pine", "Oak"}}}}}}}}}}})
            ->get_component<Terrain>();
    }
};

TEST_F(TerrainTest, SeedDecidesTheHeights) {
    Terrain* a = terrain(7);
    Terrain* b = terrain(7);
    Terrain* c = terrain(8);
    const HeightField& f = *a->height_field();
    ASSERT_TRUE(f.valid());
    EXPECT_EQ(f.heights, b->height_field()->heights);
    EXPECT_NE(f.heights, c->height_field()->heights);
    auto [lo, hi] = std::minmax_element(f.heights.begin(), f.heights.end());
    EXPECT_GE(*lo, 0);
    EXPECT_LE(*hi, 30);
    EXPECT_GT(*hi - *lo, 5) << "hills, not a plain";
}

// A scene's terrain is built on its loading thread with the scene's objects; awake then keeps that
// ground (the same as one built on awake) and gives it to the collider.
TEST_F(TerrainTest, ATerrainBuiltWithItsSceneKeepsThatGroundOnAwake) {
    Terrain* on_awake = terrain(7);
    ObjectSet objects;
    std::string error;
    const nlohmann::json scene = {
        {"objects",
         {{{"name", "Terrain"},
           {"components",
            {{{"type", "Terrain"},
              {"fields", {{"seed", 7}, {"size", {128, 30, 96}}, {"resolution", 65}, {"tree_count", 40}}}}}}}}}};
    ASSERT_TRUE(build_objects(scene, "test scene", e().content, objects, error)) << error;
    Terrain* built = objects.front()->get_component<Terrain>();
    // Called by hand, before the world has the objects, so that the field exists ahead of awake.
    built->on_built();
    // Holding the shared pointer keeps this field alive, so the comparison after adopt is one of
    // identity: a rebuilt field would have another address even with equal heights.
    std::shared_ptr<const HeightField> field = built->height_field();
    ASSERT_TRUE(field && field->valid());
    e().world.adopt(std::move(objects));
    EXPECT_EQ(built->height_field(), field) << "built again on awake";
    EXPECT_EQ(field->heights, on_awake->height_field()->heights);
    EXPECT_EQ(built->tree_instances().size(), on_awake->tree_instances().size());
    ASSERT_NE(built->get_component<TerrainCollider>(), nullptr);
    EXPECT_EQ(built->get_component<TerrainCollider>()->height_field(), field);
}

TEST_F(TerrainTest, RayFromAboveMeetsTheSampledGround) {
    Vec3 at(-40, 5, 20);
    Terrain* t = terrain(3, at);
    // The terrain covers x from -40 to 88 and z from 20 to 116, so the points lie near one corner,
    // inside, and near the opposite corner. The rays start at y 100, above the highest possible
    // ground of 5 + 30 = 35.
    for (Vec3 p : {Vec3(-39, 0, 21), Vec3(0.3f, 0, 70.6f), Vec3(80, 0, 100)}) {
        RaycastHit hit;
        ASSERT_TRUE(physics(e()).ray_cast(Vec3(p.x, 100, p.z), Vec3(0, -1, 0), hit));
        EXPECT_EQ(hit.game_object(), &t->game_object());
        EXPECT_NEAR(hit.point.y, t->sample_height(p), 1e-3f);
        // For unit vectors this allows an angle of about 0.8 degrees between the two normals.
        EXPECT_GT(glm::dot(hit.normal, t->sample_normal(p)), 0.9999f);
    }
    EXPECT_NEAR(t->sample_height(at), at.y + t->height_field()->at(0, 0), 1e-4f) << "the grid starts at the object";
}

TEST_F(TerrainTest, TreesStandOnTheGroundAndCanBeReplaced) {
    Terrain* t = terrain(5, Vec3(10, 0, 10));
    ASSERT_EQ(t->tree_instances().size(), 40u);
    for (const TreeInstance& tree : t->tree_instances()) {
        // x and z are fractions of the terrain's extent, not world units; tree_world_position
        // turns them into a place, here offset by the object's (10, 0, 10).
        EXPECT_TRUE(tree.position.x >= 0 && tree.position.x <= 1 && tree.position.z >= 0 && tree.position.z <= 1);
        EXPECT_TRUE(tree.prototype_index == 0 || tree.prototype_index == 1);
        Vec3 w = t->tree_world_position(tree);
        EXPECT_NEAR(w.y, t->sample_height(w), 1e-3f);
    }
    // Copied out first, since set_tree_instances replaces the list being read here.
    std::vector<TreeInstance> kept(t->tree_instances().begin(), t->tree_instances().begin() + 3);
    t->set_tree_instances(kept);
    ASSERT_EQ(t->tree_instances().size(), 3u);
    EXPECT_EQ(t->tree_instances()[2].position, kept[2].position);
}

TEST_F(TerrainTest, FirstEnabledTerrainIsActive) {
    EXPECT_EQ(Terrain::active(), nullptr);
    Terrain* a = terrain(1);
    Terrain* b = terrain(2);
    EXPECT_EQ(Terrain::active(), a);
    a->game_object().set_active(false);
    EXPECT_EQ(Terrain::active(), b);
    // The first terrain is still inactive, so with the second destroyed there is none left to be
    // active.
    e().world.destroy_immediate(&b->game_object());
    EXPECT_EQ(Terrain::active(), nullptr);
}

TEST_F(TerrainTest, QualitySettingsLoadFromContent) {
    Terrain* t = load({{"objects",
                        {{{"name", "T"},
                          {"components",
                           {{{"type", "Terrain"},
                             {"fields",
                              {{"resolution", 9},
                               {"tree_distance", 250},
                               {"tree_billboard_distance", 30},
                               {"tree_cross_fade_length", 5},
                               {"tree_maximum_full_lod_count", 5},
                               {"detail_object_distance", 30},
                               {"heightmap_pixel_error", 20},
                               {"heightmap_maximum_lod", 1},
                               {"basemap_distance", 100}}}}}}}}}})
                     ->get_component<Terrain>();
    EXPECT_EQ(t->tree_distance, 250);
    EXPECT_EQ(t->tree_billboard_distance, 30);
    EXPECT_EQ(t->tree_cross_fade_length, 5);
    EXPECT_EQ(t->tree_maximum_full_lod_count, 5);
    EXPECT_EQ(t->detail_object_distance, 30);
    EXPECT_EQ(t->heightmap_pixel_error, 20);
    EXPECT_EQ(t->heightmap_maximum_lod, 1);
    EXPECT_EQ(t->basemap_distance, 100);
    EXPECT_NE(t->get_component<TerrainCollider>(), nullptr) << "a terrain brings its collider";
}

TEST_F(TerrainTest, FogIsOffInEveryNewScene) {
    environment(e()).set_fog(true);
    EXPECT_TRUE(environment(e()).fog());
    environment(e()).scene_unloading();
    EXPECT_FALSE(environment(e()).fog());
}

}  // namespace wc::test
