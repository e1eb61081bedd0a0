/*
 * Checks that a component removes its object's Rigidbody 1.5 seconds of game time after it starts,
 * and that time spent at scale 0 does not count.
 */
#include "creatures/remRigidbody.h"

#include "fixtures/EngineFixture.h"
#include "platform/physics/Rigidbody.h"

namespace wc::test {

using remRigidbodyTest = EngineTest;

TEST_F(remRigidbodyTest, TheBodyGoesOneAndAHalfScaledSecondsAfterStart) {
    GameObject* food = e().world.create("Food");
    food->add_component<Rigidbody>();
    food->add_component<remRigidbody>();
    frames(1);  // started here
    // At 60 frames a second 1.5 s is 90 frames, so 88 fall short and two more reach it.
    frames(88);
    EXPECT_NE(food->get_component<Rigidbody>(), nullptr);
    EXPECT_FALSE(e().log.contains("done remove rig"));
    frames(2);
    EXPECT_EQ(food->get_component<Rigidbody>(), nullptr);
    EXPECT_TRUE(e().log.contains("done remove rig"));
}

TEST_F(remRigidbodyTest, APausedGameKeepsTheBodyUntilPlayResumes) {
    GameObject* food = e().world.create("Food");
    food->add_component<Rigidbody>();
    food->add_component<remRigidbody>();
    frames(30);
    e().time.set_time_scale(0);
    frames(300);
    EXPECT_NE(food->get_component<Rigidbody>(), nullptr);
    e().time.set_time_scale(1);
    // 29 frames before the pause and 62 after make 91.
    frames(62);
    EXPECT_EQ(food->get_component<Rigidbody>(), nullptr);
}

}  // namespace wc::test
