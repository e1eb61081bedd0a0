#include <algorithm>

#include "CreatureScene.h"
#include "creatures/randommove.h"
#include "platform/camera/Camera.h"

namespace wc::test {

class randommoveTest : public CreatureScene {
protected:
    randommove& start(const std::string& fixture) {
        load(fixture);
        frames(1);
        return component<randommove>("Roamer");
    }
    long lines(const std::string& text) const {
        auto& all = engine_->log.lines();
        return std::count_if(all.begin(), all.end(), [&](const LogLine& l) { return l.text == text; });
    }
};

// One late frame step of a wanderer standing at its checkpoint (or 20 units from it), on a path
// whose target is far away.
struct StuckCase {
    int timer;
    bool at_checkpoint;
    bool new_target;
    int timer_after;
    bool new_checkpoint;
};

TEST_F(randommoveTest, TheStuckTestFiresOnlyWhileTheTimerIsBetween61And70) {
    const StuckCase cases[] = {
        {60, true, false, 60, false},  {61, true, true, 61, false},
        {70, true, true, 70, false},   {71, true, false, 0, true},  // a new checkpoint restarts the count instead
        {65, false, false, 65, false},
    };
    for (const StuckCase& c : cases) {
        randommove& w = start("wanderers.json");
        Vec3 here = object("Roamer").transform().position();
        w.randomDirection = here + Vec3(0, 0, 30);  // far from its target, so it has not arrived
        w.player_last = c.at_checkpoint ? here : here + Vec3(20, 0, 0);
        w.timer = c.timer;
        const Vec3 target = w.randomDirection, checkpoint = w.player_last;
        const long stuck_before = lines("has path");
        frames(1);
        EXPECT_EQ(w.randomDirection != target, c.new_target) << c.timer;
        EXPECT_EQ(lines("has path") - stuck_before, c.new_target ? 1 : 0) << c.timer;
        EXPECT_EQ(w.timer, c.timer_after) << c.timer;
        EXPECT_EQ(w.player_last != checkpoint, c.new_checkpoint) << c.timer;
    }
}

TEST_F(randommoveTest, ArrivingWithinSixUnitsPicksATargetAndACheckpointInTheSameStep) {
    randommove& w = start("wanderers.json");
    frames(30);
    Vec3 here = object("Roamer").transform().position();
    w.randomDirection = here + Vec3(0, 5.9f, 0);
    w.player_last = here + Vec3(3, 0, 0);
    const long before = lines("n path");
    frames(1);
    EXPECT_EQ(lines("n path") - before, 1);
    EXPECT_NE(w.randomDirection, here + Vec3(0, 5.9f, 0));
    EXPECT_LT(distance(w.player_last, here), 0.2f);                // its own position, not the player's
    EXPECT_LE(distance(w.randomDirection, w.player_last), 10.2f);  // within walkingrange
}

TEST_F(randommoveTest, WithoutAPathItResetsTheTimerAndPicksAgainEveryStep) {
    randommove& w = start("stranded.json");  // no ground, so no navigation mesh
    w.timer = 50;
    const long before = lines("reset");
    Vec3 target = w.randomDirection;
    frames(1);
    EXPECT_EQ(w.timer, 0);
    EXPECT_NE(w.randomDirection, target);
    frames(9);
    EXPECT_EQ(lines("reset") - before, 10);
}

TEST_F(randommoveTest, TicksBeginTwentySecondsLateAndGoOnTwentySecondsAfterSwitchingOff) {
    randommove& w = start("stranded.json");  // the timer is reset every step while there is no path
    w.set_enabled(false);
    const int started = w.live_sequence_count();
    EXPECT_EQ(started, 1);
    frames(60 * 20 - 2);
    EXPECT_EQ(w.timer, 0);
    frames(2);
    EXPECT_EQ(w.timer, 1);  // 20 real seconds after the one late step it ran
    frames(60 * 3 + 1);
    EXPECT_EQ(w.live_sequence_count(), 0);  // and 3 scaled seconds later the sequence ends
}

// Every late step's tick lands in the first frame at least 20 real seconds after it, whatever the
// frame times, while the wanderer keeps one sequence for all of them.
TEST_F(randommoveTest, EachLateStepTicksTwentyRealSecondsLaterFromOneSequence) {
    const std::vector<double> patterns[] = {
        {1.0 / 60},
        {1.0 / 60, 1.0 / 30, 1.0 / 90, 0.021},
        {1.0 / 144},
    };
    for (const auto& pattern : patterns) {
        randommove& w = start("stranded.json");  // the timer is reset every step while there is no path
        std::vector<double> late_steps{e().time.unscaled_time()};
        for (size_t i = 0; late_steps.size() < 150; ++i) {
            e().step(pattern[i % pattern.size()]);
            late_steps.push_back(e().time.unscaled_time());
        }
        w.set_enabled(false);
        int max_live = 0;
        for (size_t i = 0; e().time.unscaled_time() < late_steps.back() + 21; ++i) {
            e().step(pattern[i % pattern.size()]);
            const double now = e().time.unscaled_time();
            const long landed = std::count_if(late_steps.begin(), late_steps.end(),
                                              [&](double t) { return t + 20 <= now + 1e-6; });
            ASSERT_EQ(w.timer, landed) << pattern.size() << " at " << now;
            max_live = std::max(max_live, w.live_sequence_count());
        }
        EXPECT_EQ(w.timer, 150);
        EXPECT_EQ(max_live, 1);
        EXPECT_EQ(w.live_sequence_count(), 0);
    }
}

// Switching the object off stops the ticks on their way, as it stops every sequence.
TEST_F(randommoveTest, TicksOnTheirWayEndWhenTheObjectIsSwitchedOff) {
    randommove& w = start("stranded.json");
    frames(59);
    w.set_enabled(false);
    object("Roamer").set_active(false);
    frames(60 * 21);
    object("Roamer").set_active(true);
    w.set_enabled(true);
    frames(1);  // one more late step: only its own tick is on the way
    w.set_enabled(false);
    frames(60 * 21);
    EXPECT_EQ(w.timer, 1);
}

// A thousand wolves in a field, far from the player: each one's wanderer sends it somewhere, and
// each one walks off, those near the camera in the crowd as well as those far from it on their own.
TEST_F(randommoveTest, AThousandWolvesEachWanderOff) {
    load("field.json");
    GameObject* camera = e().world.create("Camera");
    camera->set_tag("MainCamera");
    camera->add_component<Camera>();
    std::string error;
    const GameObject* wolf = e().content.prefab("creature_wolf", error);
    ASSERT_TRUE(wolf) << error;
    struct Walk {
        GameObject* wolf;
        Vec3 start;
        float furthest = 0;
    };
    std::vector<Walk> walks;
    for (int i = 0; i < 1000; ++i) {
        Vec3 at(-80 + float(i % 32) * 5, 0, -80 + float(i / 32) * 5);
        walks.push_back({e().world.instantiate(*wolf, at, identity_quat()), at});
    }
    for (int second = 0; second < 5; ++second) {
        frames(60);
        for (Walk& w : walks) {
            Vec3 p = w.wolf->transform().position();
            w.furthest = std::max(w.furthest, glm::length(Vec3(p.x - w.start.x, 0, p.z - w.start.z)));
        }
    }
    EXPECT_EQ(std::count_if(walks.begin(), walks.end(), [](const Walk& w) { return w.furthest < 2; }), 0);
}

}  // namespace wc::test
