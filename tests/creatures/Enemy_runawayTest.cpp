#include "CreatureScene.h"
#include "creatures/Enemy_runaway.h"
#include "platform/anim/Animation.h"
#include "platform/nav/NavMeshAgent.h"

namespace wc::test {

using Enemy_runawayTest = CreatureScene;

TEST_F(Enemy_runawayTest, PreyFleesFromThePlayerAndPlansAgainEveryFiveSeconds) {
    load("attackers.json");
    object("Boar").set_active(false);
    teleport("Player", Vec3(10, 0.2f, 0));  // the deer stands 10 to its right
    frames(1);
    NavMeshAgent& agent = component<NavMeshAgent>("Deer");
    Vec3 first = agent.destination();
    EXPECT_GT(first.x, 20);  // away from the player
    EXPECT_NEAR(first.z, 0, 0.5f);
    frames(60);
    teleport("Player", Vec3(20, 0.2f, 20));  // now behind it on the other axis
    frames(60 * 3);
    EXPECT_EQ(agent.destination(), first);  // no new plan before 5 s
    frames(60 * 2);
    EXPECT_NE(agent.destination(), first);
    Vec3 deer = object("Deer").transform().position();
    EXPECT_LT(dot(agent.destination() - deer, Vec3(0, 0, 1)), 0);  // fleeing toward -z now
}

TEST_F(Enemy_runawayTest, APausedGameHoldsThePlan) {
    load("attackers.json");
    teleport("Player", Vec3(10, 0.2f, 0));
    frames(1);
    NavMeshAgent& agent = component<NavMeshAgent>("Deer");
    Vec3 first = agent.destination();
    e().time.set_time_scale(0);
    teleport("Player", Vec3(20, 0.2f, -20));
    frames(60 * 10);
    EXPECT_EQ(agent.destination(), first);
}

// Prey that fled from a player anywhere would all end at the terrain's edge: it keeps still until
// the player comes within its flee range, and flees in the frame it does.
TEST_F(Enemy_runawayTest, PreyKeepsStillUntilThePlayerComesWithinItsFleeRange) {
    load("attackers.json");
    object("Boar").set_active(false);
    component<Enemy_runaway>("Deer").fleeRange = 30;
    teleport("Player", Vec3(20, 0.2f, 30.5f));  // the deer stands at (20, 0, 0)
    frames(60 * 6);
    NavMeshAgent& agent = component<NavMeshAgent>("Deer");
    EXPECT_FALSE(agent.has_path());
    teleport("Player", Vec3(20, 0.2f, 29.5f));
    frames(1);
    EXPECT_TRUE(agent.has_path());
    EXPECT_LT(agent.destination().z, -4);  // away from the player
}

// One clip would have standing prey run on the spot: it runs while it flees and grazes while it stands.
TEST_F(Enemy_runawayTest, PreyRunsWhileItFleesAndGrazesWhileItStands) {
    load("attackers.json");
    object("Boar").set_active(false);
    component<Enemy_runaway>("Deer").fleeRange = 30;
    teleport("Player", Vec3(20, 0.2f, 30.5f));
    frames(30);
    Animation& clips = component<Animation>("Deer");
    EXPECT_TRUE(clips.is_playing("graze"));
    EXPECT_FALSE(clips.is_playing("run"));
    teleport("Player", Vec3(20, 0.2f, 10));
    frames(30);
    EXPECT_TRUE(clips.is_playing("run"));
    frames(60 * 4);  // arrived, before the next plan
    EXPECT_TRUE(clips.is_playing("graze"));
}

}  // namespace wc::test
