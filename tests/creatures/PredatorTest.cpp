#include "CreatureScene.h"
#include "creatures/EnemyAI.h"
#include "creatures/leapord_.h"
#include "creatures/player_clan_members.h"
#include "creatures/randommove.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"

namespace wc::test {

namespace {

// What a predator is doing after a run of frames, each with its player distance.
struct BandCase {
    const char* predator;  // "Wolf" or "Leopard"
    std::vector<float> distances;
    bool agent_on;
    bool wandering;
    const char* animation;  // the wolf's playing clip, or the leopard's one true parameter
};

const BandCase kBands[] = {
    {"Wolf", {10}, true, true, "Run"},
    {"Wolf", {15.99f}, true, true, "Run"},
    {"Wolf", {3}, false, false, "attack"},
    {"Wolf", {3, 4}, false, false, "attack"},  // exactly 4: nothing changes
    {"Wolf", {3, 1.5f}, false, false, "attack"},
    {"Wolf", {10, 0.8f}, false, false, "attack"},  // pressed against the player after a chase: bites
    {"Wolf", {3, 1.51f}, false, false, "attack"},
    {"Wolf", {10, 4}, true, true, "Run"},
    {"Wolf", {3, 16}, true, true, "Walk"},  // exactly 16: far, home near: wander
    {"Leopard", {10}, true, false, "run"},
    {"Leopard", {3}, false, false, "bite"},
    {"Leopard", {3, 4}, false, false, "bite"},
    {"Leopard", {3, 1}, false, false, "bite"},
    {"Leopard", {10, 0.8f}, false, false, "bite"},
    {"Leopard", {3, 16}, true, true, "walk"},
};

}  // namespace

class PredatorBands : public CreatureScene, public ::testing::WithParamInterface<BandCase> {};

TEST_P(PredatorBands, TheDistanceBandDecidesAgentWandererAndAnimation) {
    const BandCase& c = GetParam();
    load("predators.json");
    object("Leopard").set_active(std::string(c.predator) == "Leopard");
    object("Wolf").set_active(std::string(c.predator) == "Wolf");
    frames(1);
    const std::string path = c.predator;
    Predator& predator = component<Predator>(path);
    predator.check = false;  // the scene's distance stands, so the bands are met exactly
    for (float d : c.distances) {
        predator.Playerdistance = d;
        frames(1);
    }
    EXPECT_EQ(component<NavMeshAgent>(path).enabled(), c.agent_on);
    EXPECT_EQ(component<randommove>(path).enabled(), c.wandering);
    if (auto* clips = object(path).get_component<Animation>()) {
        EXPECT_TRUE(clips->is_playing(c.animation)) << c.animation;
    } else {
        Animator& anim = component<Animator>(path);
        for (const char* p : {"walk", "run", "bite"}) EXPECT_EQ(anim.get_bool(p), std::string(p) == c.animation) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, PredatorBands, ::testing::ValuesIn(kBands));

using PredatorTest = CreatureScene;

TEST_F(PredatorTest, TheWolfSeesItsHomeDistanceOneFrameLateTheLeopardAtOnce) {
    for (const char* name : {"Wolf", "Leopard"}) {
        load("predators.json");
        object("Leopard").set_active(std::string(name) == "Leopard");
        object("Wolf").set_active(std::string(name) == "Wolf");
        const std::string path = name;
        frames(1);
        EXPECT_TRUE(component<randommove>(path).enabled()) << name << ": wanders near home";
        teleport(path, Vec3(0, 0, -30));  // exactly 30 from its marker, the player 70 away
        frames(1);
        const bool late = std::string(name) == "Wolf";
        EXPECT_EQ(component<randommove>(path).enabled(), late) << name;
        EXPECT_FLOAT_EQ(component<Predator>(path).walking_distance, 30) << name;
        if (late) {
            frames(1);
            EXPECT_FALSE(component<randommove>(path).enabled()) << name << ": walks home a frame later";
        }
    }
}

TEST_F(PredatorTest, AWolfFarFromHomeWalksBackUntilWithinThirtyThenWandersAgain) {
    load("predators.json");
    frames(1);
    Predator& wolf = component<Predator>("Wolf");
    teleport("Wolf", Vec3(0, 0.2f, -35));
    frames(2);
    ASSERT_FALSE(component<randommove>("Wolf").enabled());
    int frame = 0;
    while (!component<randommove>("Wolf").enabled() && frame < 60 * 10) {
        EXPECT_GE(wolf.walking_distance, 29.9f) << frame;  // still walking home
        frames(1);
        ++frame;
    }
    EXPECT_GT(frame, 60);  // it walked for a while at its agent's speed
    EXPECT_LT(wolf.walking_distance, 30);
    EXPECT_GT(wolf.walking_distance, 29.5f);
}

// A predator copied from one already at work switches its own agent and wanderer, not the
// original's: each keeps the components of its own object.
TEST_F(PredatorTest, ACopyOfAWorkingPredatorSwitchesItsOwnParts) {
    load("predators.json");
    frames(1);  // the wolf wanders far from the player, with its agent and wanderer on
    GameObject& wolf = object("Wolf");
    GameObject* copy = e().world.instantiate(wolf, Vec3(10, 0, 0), identity_quat());
    for (GameObject* o : {&wolf, copy}) o->get_component<Predator>()->check = false;
    wolf.get_component<Predator>()->Playerdistance = 40;
    copy->get_component<Predator>()->Playerdistance = 3;  // close enough to bite
    frames(1);
    EXPECT_TRUE(wolf.get_component<NavMeshAgent>()->enabled());
    EXPECT_TRUE(wolf.get_component<randommove>()->enabled());
    EXPECT_FALSE(copy->get_component<NavMeshAgent>()->enabled());
    EXPECT_FALSE(copy->get_component<randommove>()->enabled());
}

}  // namespace wc::test
