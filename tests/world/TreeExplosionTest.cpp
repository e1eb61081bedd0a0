/*
 * Sets off a blast at the origin, by direct call or by the fire button, and checks which trees
 * leave the terrain, which bodies replace them and how long the flashes stay. Each test gives the
 * terrain its own trees, numbered by prototype index so that the survivors can be told apart. The
 * results are then read from the terrain's tree list and from counts of bodies and flashes in the
 * world.
 */
#include "WorldTest.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"
#include "world/BlastFlash.h"
#include "world/TreeExplosion.h"

namespace {

// The position is in fractions of the terrain's size, not in units: u = 0.75 is 90 of 120, which
// is x = 30 in the world.
wc::TreeInstance tree_at(float u, float v, float w, int prototype) {
    wc::TreeInstance tree;
    tree.position = wc::Vec3(u, v, w);
    tree.prototype_index = prototype;
    return tree;
}

}  // namespace

// A 120 x 10 x 120 terrain whose corner is at (-60, 0, -60), so a tree at (0.5, 0, 0.5) stands on the
// origin, where the blast goes off; the blast uses the game's own templates.
class TreeExplosionTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        wc::GameObject* ground = e().world.create("Terrain");
        ground->transform().set_position(wc::Vec3(-60, 0, -60));
        terrain = ground->add_component<wc::Terrain>();
        terrain->size = wc::Vec3(120, 10, 120);
        terrain->resolution = 9;
        terrain->rebuild();
        blast = make<TreeExplosion>("blast");
        std::string error;
        blast->DeadReplace = const_cast<wc::GameObject*>(e().content.prefab("world_dead_tree", error));
        blast->Explosion = const_cast<wc::GameObject*>(e().content.prefab("world_explosion", error));
        ASSERT_TRUE(blast->DeadReplace && blast->Explosion) << error;
    }

    std::vector<int> prototypes_left() const {
        std::vector<int> out;
        for (const wc::TreeInstance& tree : terrain->tree_instances()) out.push_back(tree.prototype_index);
        return out;
    }
    // Counts every rigid body in the world, so a test that adds one of its own would throw the
    // number off.
    size_t stand_ins() const { return e_const().world.find_objects_of_type<wc::Rigidbody>().size(); }
    size_t flashes() const { return e_const().world.find_objects_of_type<BlastFlash>().size(); }
    const wc::Engine& e_const() const { return *engine_; }

    // The released frame at the end lets the next call count as a new press.
    void press_fire() {
        wc::Input* input = e().system<wc::Input>();
        input->set_button("Fire1", true);
        frames(1);
        input->set_button("Fire1", false);
        frames(1);
    }

    wc::Terrain* terrain = nullptr;
    TreeExplosion* blast = nullptr;
};

TEST_F(TreeExplosionTest, KeepsATreeExactlyAtTheRangeAndReplacesOneAHairCloser) {
    // 30 units east (0.75 of 120, less the corner's 60); the terrain offset counts
    const float hair = 1e-3f / 120;
    // Distances from the blast, in order: 30, 29.999, 30, about 30.4 (29² + 9² = 922, over 900),
    // 13 (12 and 5) and about 68 (48 each way).
    terrain->set_tree_instances({tree_at(0.75f, 0, 0.5f, 0), tree_at(0.75f - hair, 0, 0.5f, 1), tree_at(0.5f, 0, 0.25f, 2),
                                 tree_at(0.5f + 29.0f / 120, 0.9f, 0.5f, 3), tree_at(0.5f, 0.5f, 0.6f, 4),
                                 tree_at(0.9f, 0, 0.9f, 5)});
    blast->Explode();
    // 30 south stays too; 29 east but 9 up is beyond 30 and stays; 12 away and 5 up goes
    EXPECT_EQ(prototypes_left(), (std::vector<int>{0, 2, 3, 5}));
    ASSERT_EQ(stand_ins(), 2u);

    std::vector<wc::Rigidbody*> bodies = e().world.find_objects_of_type<wc::Rigidbody>();
    // Copied before any frame runs, as the throw then moves the body.
    wc::Vec3 first_start = bodies[0]->transform().position();
    EXPECT_NEAR(first_start.x, 29.999f, 1e-3f);
    EXPECT_NEAR(first_start.z, 0.0f, 1e-4f);
    EXPECT_EQ(bodies[0]->transform().rotation(), wc::identity_quat());
    for (wc::Rigidbody* body : bodies) EXPECT_FLOAT_EQ(body->max_angular_velocity(), 1.0f);
    frames(10);
    // thrown outwards, away from the blast
    EXPECT_GT(bodies[0]->transform().position().x, first_start.x + 0.5f);
}

TEST_F(TreeExplosionTest, ASecondPressFindsNoTreeInRangeButStillShowsTheBlast) {
    // The first two stand 6 and about 17 units from the blast and go; the third is about 76 away
    // and stays.
    terrain->set_tree_instances({tree_at(0.55f, 0, 0.5f, 0), tree_at(0.6f, 0, 0.6f, 1), tree_at(0.95f, 0, 0.95f, 2)});
    press_fire();
    EXPECT_EQ(prototypes_left(), (std::vector<int>{2}));
    EXPECT_EQ(stand_ins(), 2u);
    EXPECT_EQ(flashes(), 1u);
    press_fire();
    EXPECT_EQ(prototypes_left(), (std::vector<int>{2}));
    EXPECT_EQ(stand_ins(), 2u);
    // The first flash is still there, so the second press brings the count to two.
    EXPECT_EQ(flashes(), 2u);
    frames(60);
    EXPECT_EQ(flashes(), 0u);  // the blasts fade away, the thrown trees stay
    EXPECT_EQ(stand_ins(), 2u);
}

TEST_F(TreeExplosionTest, HoldingTheButtonBlowsOnce) {
    wc::Input* input = e().system<wc::Input>();
    input->set_button("Fire1", true);
    // Five frames with the button down must give one flash; a blast on each held frame would leave
    // several.
    frames(5);
    EXPECT_EQ(flashes(), 1u);
}
