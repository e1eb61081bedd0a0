#pragma once
// What every striker shares: which animals are foes, how a strike finds what it bites, how much a
// per-frame amount is worth in this frame, how a creature is hurt and killed, how the player animal is
// hurt, and how the freeze power stops a creature.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

// The tags of the wild animals the player fights: wolves and leopards are the predators; "enemy2" is
// carried by prey and by the open terrain's attackers.
inline constexpr const char* kWolfTag = "enemy";
inline constexpr const char* kLeopardTag = "lepord";
inline constexpr const char* kPreyTag = "enemy2";
inline constexpr const char* kWildAnimalTags[] = {kWolfTag, kLeopardTag, kPreyTag};

// The rest a striker takes after each strike, kept in an int field of the striker that content and
// scenarios read. Which number means ready was each striker's own (content keeps them), so a gate
// names both.
struct StrikeGate {
    int ready;
    int resting;
    bool open(int field) const { return field == ready; }
    // Rests `field` and opens it again after `seconds` of scaled time, in a sequence on `striker`,
    // which owns the field.
    void rest(wc::Behaviour& striker, int& field, float seconds) const;
};

// A wolf or a leopard: what a clan member can be sent at.
bool is_predator(const wc::GameObject& animal);
// Any of the three: what the animal's bite hunts and its powers strike.
bool is_wild_animal(const wc::GameObject& animal);

// The game's amounts that are given per frame (bites, strikes, meal healing, stamina) were tuned at
// 60 frames a second. This scales one to the present frame's scaled time, so a second of play deals,
// heals or drains the same at any frame rate.
float per_frame(const wc::Time& time, float amount);

// A strike aims from a point ahead of the striker (a jaw, a ray point). Once the striker touches what
// it bites, that point lies inside the other body, where a ray sees nothing. So the ray starts back
// inside the striker, level with the point, and passes over the striker's own colliders. The hit's
// distance is measured from `origin`; a body that reaches behind it is at distance 0.
bool strike_cast(const wc::GameObject& striker, wc::Vec3 origin, wc::Vec3 direction, float reach, wc::RaycastHit& hit);

// Hits the creature's health bar; a fill at or below 0.1 (compared as a double) kills it through its
// DamageManager. True when it died.
bool hurt_creature(wc::GameObject& creature, float damage);

// A bite by `striker` on the player animal, when `player_body` is its body; the body keeps what
// kind of animal bit it.
void hurt_player(wc::GameObject& player_body, float damage, const wc::GameObject& striker);

// Stops a wild animal for good: its body, navigation, wandering, animation and, for a predator, its
// hunt. Nothing thaws it.
void freeze_creature(wc::GameObject& animal);
// A predator the freeze caught: whoever drives it (its own hunt or a mission) leaves it still.
bool is_frozen(const wc::GameObject& animal);
