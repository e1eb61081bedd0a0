/*
 * Checks that a creature's tag alone decides whether it counts as a predator or a wild animal, and
 * that freezing it stops the right parts for that tag. Both tests walk a table and build a fresh
 * object for each row in the engine's world, so a new kind of animal is covered by adding a row.
 * The results are read without running a frame, so they show what the calls did on the spot.
 */
#include "creatures/Combat.h"

#include <string>

#include "creatures/EnemyAI.h"
#include "creatures/leapord_.h"
#include "creatures/randommove.h"
#include "fixtures/EngineFixture.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace wc::test {

namespace {

struct TagCase {
    const char* tag;
    bool predator;
    // Wild is the wider group here: "enemy2" is wild but no predator, the one row where the two
    // answers differ.
    bool wild;
};

const TagCase kTags[] = {
    {"enemy", true, true},         {"lepord", true, true},        {"enemy2", false, true},
    {"Clan_member", false, false}, {"Player_coll", false, false}, {"Untagged", false, false},
};

// An animal carrying every part the freeze could stop, and what of it still runs afterwards.
struct FreezeCase {
    const char* tag;
    std::string hunter;  // the predator class on it, if any
    // Whether the Animation and the Animator are still enabled after the freeze. In each row
    // exactly one of the two stays on.
    bool clips_run;
    bool controller_runs;
};

const FreezeCase kFreezes[] = {
    {"enemy", "EnemyAI", false, true},    // a wolf moves by its clips
    {"lepord", "leapord_", true, false},  // a leopard by its controller
    {"enemy2", "", false, true},          // prey and attackers by clips, and hunt nobody
};

}  // namespace

using CombatTest = EngineTest;

TEST_F(CombatTest, TagsTellPredatorsAndWildAnimals) {
    for (const TagCase& c : kTags) {
        GameObject* animal = e().world.create(c.tag);
        animal->set_tag(c.tag);
        EXPECT_EQ(is_predator(*animal), c.predator) << c.tag;
        EXPECT_EQ(is_wild_animal(*animal), c.wild) << c.tag;
    }
}

TEST_F(CombatTest, FreezeStopsEachWildAnimalTheWayItMoves) {
    for (const FreezeCase& c : kFreezes) {
        GameObject* animal = e().world.create(c.tag);
        animal->set_tag(c.tag);
        auto* body = animal->add_component<Rigidbody>();
        auto* agent = animal->add_component<NavMeshAgent>();
        auto* clips = animal->add_component<Animation>();
        auto* controller = animal->add_component<Animator>();
        auto* wander = animal->add_component<randommove>();
        // Held as the base class so that one check below serves both hunters; it stays null in a
        // row that names neither class.
        Predator* hunter = nullptr;
        if (c.hunter == "EnemyAI") hunter = animal->add_component<EnemyAI>();
        if (c.hunter == "leapord_") hunter = animal->add_component<leapord_>();

        freeze_creature(*animal);

        EXPECT_EQ(body->constraints(), kFreezeAll) << c.tag;
        EXPECT_FALSE(agent->enabled()) << c.tag;
        EXPECT_FALSE(wander->enabled()) << c.tag;
        EXPECT_EQ(clips->enabled(), c.clips_run) << c.tag;
        EXPECT_EQ(controller->enabled(), c.controller_runs) << c.tag;
        if (hunter) {
            EXPECT_FALSE(hunter->enemy) << c.tag;
        }
    }
}

}  // namespace wc::test
