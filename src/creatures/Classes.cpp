/*
 * Adds the creature behaviours to the given registry in one call, so a new creature class needs
 * both its header and an `add` line here to be registered with the rest.
 */
#include "creatures/Classes.h"

#include "creatures/AnimalsAttack.h"
#include "creatures/CreatureSounds.h"
#include "creatures/DamageManager.h"
#include "creatures/EnemyAI.h"
#include "creatures/EnemyAImovement.h"
#include "creatures/Enemy_runaway.h"
#include "creatures/Predator.h"
#include "creatures/RandomChaseBot.h"
#include "creatures/floatinghealth.h"
#include "creatures/leapord_.h"
#include "creatures/player_clan_members.h"
#include "creatures/randominst.h"
#include "creatures/randommove.h"
#include "creatures/remRigidbody.h"
#include "platform/core/Registry.h"

void register_creatures_classes(wc::Registry& registry) {
    registry.add<AnimalsAttack>();
    registry.add<CreatureSounds>();
    registry.add<DamageManager>();
    registry.add<EnemyAImovement>();
    registry.add<Enemy_runaway>();
    registry.add<Predator>();
    // EnemyAI names Predator as its base in its own registration, and Predator is added ahead of
    // it.
    registry.add<EnemyAI>();
    registry.add<RandomChaseBot>();
    registry.add<floatinghealth>();
    registry.add<leapord_>();
    registry.add<player_clan_members>();
    registry.add<randominst>();
    registry.add<randommove>();
    registry.add<remRigidbody>();
}
