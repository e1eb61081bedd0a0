/*
 * Tests the roaming cycle against the player's distance, judged by log lines and by how far the
 * roamer has moved. Within maxRange a cycle moves nothing; beyond it the roamer takes one short
 * step. Frame counts stand for time, at 60 a second.
 */
#include "creatures/EnemyAImovement.h"

#include <algorithm>

#include "fixtures/EngineFixture.h"
#include "platform/physics/Rigidbody.h"

namespace wc::test {

class EnemyAImovementTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        player = e().world.create("Player");
        player->set_tag("Player");
        roamer = e().world.create("Roamer");
        body = roamer->add_component<Rigidbody>();
        // With gravity the roamer would fall, and the fall would count in the positions checked
        // below.
        body->set_use_gravity(false);
        mover = roamer->add_component<EnemyAImovement>();
        mover->maxRange = 10;
        mover->moveRange = 5;
    }
    long lines(const std::string& text) const {
        auto& all = engine_->log.lines();
        return std::count_if(all.begin(), all.end(), [&](const LogLine& l) { return l.text == text; });
    }
    GameObject* player = nullptr;
    GameObject* roamer = nullptr;
    Rigidbody* body = nullptr;
    EnemyAImovement* mover = nullptr;
};

TEST_F(EnemyAImovementTest, WithThePlayerNearACycleOnlyLogsAndLastsTwoSeconds) {
    player->transform().set_position(Vec3(0, 0, 10));  // exactly maxRange: near
    frames(1);
    frames(60 * 8);
    EXPECT_EQ(lines("COroutine final"), 4);
    EXPECT_EQ(lines("Moving the enemy"), 0);
    EXPECT_TRUE(e().log.contains("Player Pos: (0.00, 0.00, 10.00)"));
    EXPECT_EQ(roamer->transform().position(), Vec3(0));
}

TEST_F(EnemyAImovementTest, WithThePlayerFarACycleStepsForwardAndLastsFourSeconds) {
    player->transform().set_position(Vec3(0, 0, 10.5f));
    frames(1);
    EXPECT_EQ(lines("Moving the enemy"), 1);
    // Leaves time for a second frame of movement to show: that would give about 0.17, outside the
    // tolerance.
    frames(2);
    float stepped = distance(roamer->transform().position(), Vec3(0));
    EXPECT_NEAR(stepped, 5.0f / 60, 0.01f);  // one step of 5 units per second for one frame
    // Makes 483 frames in all, 8.05 s, which hold two cycles of 4 s. The first step closes the gap
    // of 10.5 by only about 0.08, so the second cycle still finds the player beyond 10.
    frames(60 * 8);
    EXPECT_EQ(lines("COroutine final"), 2);
    EXPECT_EQ(lines("waiting the first 2 seconds"), 2);
}

}  // namespace wc::test
