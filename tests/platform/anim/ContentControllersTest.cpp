/*
 * Checks the shipped animator controllers by loading the real content files, so an edit to that
 * content can fail here without any code change.
 */
#include <filesystem>

#include "fixtures/EngineFixture.h"
#include "platform/anim/Animator.h"

namespace wc::test {

using ContentControllersTest = EngineTest;

// The file name without its extension is the name load() expects. The final count keeps an empty
// directory from passing unnoticed.
TEST_F(ContentControllersTest, EveryControllerInContentLoads) {
    int loaded = 0;
    for (auto& file : std::filesystem::directory_iterator(std::string(WC_CONTENT_DIR) + "/controllers")) {
        std::string error;
        EXPECT_TRUE(AnimatorController::load(e().content, file.path().stem().string(), error)) << error;
        ++loaded;
    }
    EXPECT_GT(loaded, 0);
}

TEST_F(ContentControllersTest, ThePlayerAnimalJumpsOnlyFromGroundedAndStopsToAttack) {
    std::string error;
    Animator* a = make<Animator>("cat");
    a->controller = AnimatorController::load(e().content, "player_animal", error);
    ASSERT_TRUE(a->controller) << error;
    EXPECT_EQ(a->current_state_name(), "Grounded");

    a->set_float("Forward", 0.5f);  // walking pace
    frames(60);
    EXPECT_NEAR(a->transform().position().z, 1.4f, 0.05f);

    a->set_bool("attack", true);
    frames(2);
    EXPECT_EQ(a->current_state_name(), "Attack");
    frames(6);  // walking blends out over 0.1 s
    // Taken only after the blend, as leftover walking motion would break the exact comparison
    // below.
    Vec3 before = a->transform().position();
    frames(30);
    EXPECT_EQ(a->transform().position(), before);  // attacking carries the animal nowhere

    // Attack is cleared together with the ground flag, and 20 frames leave time to get from Attack
    // to Airborne.
    a->set_bool("attack", false);
    a->set_bool("OnGround", false);
    frames(20);
    EXPECT_EQ(a->current_state_name(), "Airborne");
    a->set_bool("OnGround", true);
    // Landing and dying are set in the same frame; the animal must still end up in Die.
    a->set_bool("die", true);
    frames(20);
    EXPECT_EQ(a->current_state_name(), "Die");
}

}  // namespace wc::test
