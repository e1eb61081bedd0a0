/*
 * Tests what a creature's death leaves behind: a copy of a dead-body template, posed bone by bone
 * from the creature, which is itself deactivated. The fixture builds a small wolf in the engine's
 * world and a template outside it, and its tests call Dead on that pair and then inspect the
 * world. The last test makes no death: it loads the creature prefabs and compares the bone paths
 * of template and living model.
 */
#include "creatures/DamageManager.h"

#include "fixtures/EngineFixture.h"

namespace wc::test {

using DamageManagerTest = EngineTest;

namespace {

void pose(GameObject* b, Vec3 local_position, Vec3 local_euler) {
    b->transform().set_local_position(local_position);
    b->transform().set_local_euler_angles(local_euler);
}

GameObject* bone(Engine& e, const std::string& name, GameObject* parent, Vec3 local_position, Vec3 local_euler) {
    GameObject* b = e.world.create(name, parent);
    pose(b, local_position, local_euler);
    return b;
}

// A template lives outside the scene, as prefabs do.
GameObject* template_bone(ObjectSet& set, const std::string& name, GameObject* parent, Vec3 local_position,
                          Vec3 local_euler) {
    set.push_back(std::make_unique<GameObject>(name));
    GameObject* b = set.back().get();
    if (parent) b->transform().set_parent(&parent->transform(), false);
    pose(b, local_position, local_euler);
    return b;
}

// Compares in world space, so a wrong pose or parent further up the chain shows here too.
void expect_same_pose(const Transform& a, const Transform& b) {
    EXPECT_LT(distance(a.position(), b.position()), 1e-4f) << a.game_object().name();
    EXPECT_LT(angle_between(a.rotation(), b.rotation()), 0.01f) << a.game_object().name();
}

}  // namespace

// A living wolf mid-stride and a lying template with the same bone names, plus one bone each
// that the other lacks.
class DeathFixture : public DamageManagerTest {
protected:
    void SetUp() override {
        DamageManagerTest::SetUp();
        wolf = e().world.create("Wolf");
        wolf->transform().set_position(Vec3(4, 1, -3));
        wolf->transform().set_euler_angles(Vec3(0, 70, 0));
        hips = bone(e(), "Hips", wolf, Vec3(0, 0.6f, 0), Vec3(10, 0, 5));
        head = bone(e(), "Head", bone(e(), "Neck", hips, Vec3(0, 0.2f, 0.5f), Vec3(-20, 15, 0)), Vec3(0, 0.1f, 0.3f),
                    Vec3(30, -40, 0));
        bone(e(), "Canvas", wolf, Vec3(0, 2, 0), Vec3(0));

        body = template_bone(dead, "DeadWolf", nullptr, Vec3(0), Vec3(0));
        // The template's hips lie at height 0.2, turned 90 degrees about z, against 0.6 and a
        // slight tilt on the wolf, so a copy left unposed fails the comparison.
        GameObject* dead_hips = template_bone(dead, "Hips", body, Vec3(0, 0.2f, 0), Vec3(0, 0, 90));
        GameObject* dead_neck = template_bone(dead, "Neck", dead_hips, Vec3(0, 0.3f, 0.4f), Vec3(0));
        template_bone(dead, "Head", dead_neck, Vec3(0, 0, 0.3f), Vec3(0));
        template_bone(dead, "Blood", body, Vec3(0.5f, 0, 0), Vec3(0, 45, 0));

        death = wolf->add_component<DamageManager>();
        death->deadbody = {body};
    }

    // The template is not in the world, so a hit here is a copy made by Dead.
    GameObject* find_copy() { return e().world.find("DeadWolf"); }

    GameObject* wolf = nullptr;
    GameObject* hips = nullptr;
    GameObject* head = nullptr;
    // Owns the template's objects; body and the entry in deadbody refer into it.
    ObjectSet dead;
    GameObject* body = nullptr;
    DamageManager* death = nullptr;
};

TEST_F(DeathFixture, TheDeadBodyTakesTheExactPoseByBoneNames) {
    death->Dead(0);
    GameObject* copy = find_copy();
    ASSERT_NE(copy, nullptr);
    expect_same_pose(copy->transform(), wolf->transform());
    expect_same_pose(*copy->transform().find("Hips"), hips->transform());
    expect_same_pose(*copy->transform().find("Hips/Neck/Head"), head->transform());
    // No namesake under the creature: the template's own pose, relative to the posed root.
    Transform* blood = copy->transform().find("Blood");
    EXPECT_LT(distance(blood->local_position(), Vec3(0.5f, 0, 0)), 1e-4f);
    EXPECT_LT(angle_between(blood->local_rotation(), euler_degrees(Vec3(0, 45, 0))), 0.01f);
}

TEST_F(DeathFixture, DeathVibratesOnceHidesTheCreatureAndTheBodyGoesAfterFourSeconds) {
    frames(1);
    death->Dead(0);
    EXPECT_EQ(e().device.vibrations, 1);
    EXPECT_FALSE(wolf->active_in_hierarchy());
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    Ref<GameObject> copy = find_copy();
    frames(239);  // 3.98 s
    EXPECT_TRUE(copy);
    // Makes 241 frames since the death, 4.02 s at 60 frames a second, just past the four seconds.
    frames(2);
    EXPECT_FALSE(copy);
    EXPECT_NE(e().world.find_any("Wolf"), nullptr);  // deactivated, not destroyed
}

TEST_F(DeathFixture, InAShiftedWorldTheBodyLiesInTheWorldRoot) {
    GameObject* world = e().world.create("World");
    world->transform().set_position(Vec3(-100, 0, 30));
    GameObject* pack = e().world.create("Pack", world);
    wolf->transform().set_parent(&pack->transform());
    death->Dead(0);
    GameObject* copy = find_copy();
    ASSERT_NE(copy, nullptr);
    // The copy goes under the topmost ancestor, World, and not under Pack or the wolf. As a child
    // of the wolf it would be hidden along with it.
    EXPECT_EQ(copy->transform().parent(), &world->transform());
    EXPECT_TRUE(copy->active_in_hierarchy());
    expect_same_pose(*copy->transform().find("Hips/Neck/Head"), head->transform());
}

TEST_F(DeathFixture, AnIndexOutsideTheTemplatesDoesNothing) {
    // With one template the valid index is 0, so -1 and 1 lie just either side of it.
    for (int suffix : {-1, 1}) {
        death->Dead(suffix);
        EXPECT_TRUE(wolf->active_in_hierarchy()) << suffix;
        EXPECT_EQ(find_copy(), nullptr) << suffix;
    }
    // With the list empty, 0 is out of range too. The vibration count at the end covers all three
    // calls.
    death->deadbody.clear();
    death->Dead(0);
    EXPECT_TRUE(wolf->active_in_hierarchy());
    EXPECT_EQ(e().device.vibrations, 0);
}

TEST_F(DeathFixture, ASecondDeathMakesASecondBody) {
    death->Dead(0);
    death->Dead(0);
    int bodies = 0;
    for (GameObject* root : e().world.roots()) bodies += root->name() == "DeadWolf" && root->active_in_hierarchy();
    EXPECT_EQ(bodies, 2);
    EXPECT_FALSE(wolf->active_in_hierarchy());
}

// Every creature prefab's dead body lays out its bones as the living model does, so the corpse takes
// the creature's last pose; a bone with no namesake would keep the template's.
TEST_F(DamageManagerTest, EveryCreaturesDeadBodyHasItsBonesWhereTheLivingOneHasThem) {
    for (const char* creature : {"creature_wolf", "creature_leopard", "creature_attacker", "creature_prey"}) {
        std::string error;
        const GameObject* living = e().content.prefab(creature, error);
        ASSERT_NE(living, nullptr) << error;
        const auto* death = living->get_component<DamageManager>();
        ASSERT_TRUE(death && !death->deadbody.empty() && death->deadbody[0]) << creature;
        const Transform& corpse = death->deadbody[0]->transform();
        // Bones still to visit, each with its path below the corpse's root, such as "Hips/Neck".
        // The root's own name is left out because find takes a path relative to the transform it
        // is called on.
        std::vector<std::pair<const Transform*, std::string>> bones;
        for (Transform* child : corpse.children()) bones.push_back({child, child->game_object().name()});
        int matched = 0;
        while (!bones.empty()) {
            // Copies the pair, so bone and path stay valid when it is popped and when pushing
            // children reallocates the vector.
            auto [bone, path] = bones.back();
            bones.pop_back();
            EXPECT_NE(living->transform().find(path), nullptr) << creature << ": " << path;
            ++matched;
            for (Transform* child : bone->children()) bones.push_back({child, path + "/" + child->game_object().name()});
        }
        // The count is of bones visited, so a template with few or no children cannot pass by
        // leaving nothing to compare.
        EXPECT_GT(matched, 8) << creature;
    }
}

}  // namespace wc::test
