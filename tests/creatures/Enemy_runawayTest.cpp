#include "CreatureScene.h"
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
    frames(1);
    NavMeshAgent& agent = component<NavMeshAgent>("Deer");
    Vec3 first = agent.destination();
    e().time.set_time_scale(0);
    teleport("Player", Vec3(20, 0.2f, -20));
    frames(60 * 10);
    EXPECT_EQ(agent.destination(), first);
}

}  // namespace wc::test
