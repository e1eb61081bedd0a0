/*
 * Holds the strike, damage and freeze rules shared by creatures. A striker finds a body with
 * strike_cast, passes it to hurt_creature or hurt_player, and spaces its strikes with a
 * StrikeGate. The functions keep no state of their own: results live in the components of the
 * animals involved, and a missing component mostly means that step is skipped.
 */
#include "creatures/Combat.h"

#include <algorithm>

#include "creatures/DamageManager.h"
#include "creatures/PlayerAnimal.h"
#include "creatures/Predator.h"
#include "creatures/floatinghealth.h"
#include "creatures/player_clan_members.h"
#include "creatures/randommove.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

bool is_predator(const wc::GameObject& animal) { return animal.compare_tag(kWolfTag) || animal.compare_tag(kLeopardTag); }

bool is_wild_animal(const wc::GameObject& animal) { return is_predator(animal) || animal.compare_tag(kPreyTag); }

// At 60 frames a second the amount comes back unchanged. An amount of 3 becomes 6 at 30 frames a
// second and 1.5 at 120, and 0 while scaled time stands still.
float per_frame(const wc::Time& time, float amount) { return amount * 60 * time.delta_time(); }

namespace {

// Climbs from the object itself to the root, so a collider on any descendant of the striker counts
// as its own.
bool part_of(const wc::GameObject& striker, const wc::GameObject& object) {
    for (const wc::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->game_object() == &striker) return true;
    return false;
}

}  // namespace

bool strike_cast(const wc::GameObject& striker, wc::Vec3 origin, wc::Vec3 direction, float reach, wc::RaycastHit& hit) {
    // A zero direction, such as a target exactly at the origin, cannot be normalized.
    if (glm::length(direction) <= 0) return false;
    wc::Vec3 along = glm::normalize(direction);
    // How far the origin lies ahead of the striker along the ray; an origin behind it gives 0 and
    // the ray starts at the origin.
    float back = std::max(0.0f, glm::dot(origin - striker.transform().position(), along));
    wc::Vec3 from = origin - along * back;
    float travelled = 0;
    // A few steps are enough: past the striker's own capsule and a child collider or two.
    for (int step = 0; step < 4; ++step) {
        // Reach counts from the origin, so the backward part is added: a jaw 1.5 ahead with a
        // reach of 2 lets the ray travel 3.5 in all.
        float left = reach + back - travelled;
        if (left <= 0 || !wc::physics(striker.world()->engine()).ray_cast(from, along, hit, left)) return false;
        if (!part_of(striker, *hit.game_object())) {
            // With `back` at 1.5, a body met after 2.2 is at distance 0.7, and one met after 1
            // would be at -0.5 and is reported as 0.
            hit.distance = std::max(0.0f, travelled + hit.distance - back);
            return true;
        }
        // The small extra puts the next ray just beyond the surface it hit, so it does not stop
        // there again.
        float past = hit.distance + 0.01f;
        from += along * past;
        travelled += past;
    }
    // Here `hit` still describes one of the striker's own colliders, so callers must go by the
    // return value.
    return false;
}

// The blow lands before the bar is asked, so the fatal hit is noticed in the same call. False can
// mean no health bar, a survivor, or no DamageManager to carry out the death.
bool hurt_creature(wc::GameObject& creature, float damage) {
    auto* health = creature.get_component<floatinghealth>();
    if (!health) return false;
    health->Hit(damage);
    if (!health->bar_shows_dead()) return false;
    auto* death = creature.get_component<DamageManager>();
    if (!death) return false;
    death->Dead(0);
    return true;
}

void hurt_player(wc::GameObject& player_body, float damage, const wc::GameObject& striker) {
    auto* body = player_body.get_component<PlayerBody>();
    if (!body) return;
    body->Health_Damage(damage);
    // Tags are tested before the component, so a clan member carrying the wolf tag would be noted
    // as a wolf.
    HurtBy by = striker.compare_tag(kWolfTag)                  ? HurtBy::Wolf
                : striker.compare_tag(kLeopardTag)             ? HurtBy::Leopard
                : striker.get_component<player_clan_members>() ? HurtBy::WildKin
                                                               : HurtBy::Nothing;
    body->note_blow(by);
}

void freeze_creature(wc::GameObject& animal) {
    if (auto* body = animal.get_component<wc::Rigidbody>()) body->set_constraints(wc::kFreezeAll);
    if (auto* agent = animal.get_component<wc::NavMeshAgent>()) agent->set_enabled(false);
    // This flag is what is_frozen reads. EnemyAI also skips its distance behaviour while it is
    // false; otherwise that behaviour could switch the agent and the wandering on again.
    if (auto* predator = animal.get_component<Predator>()) predator->enemy = false;
    // Leopards are animated by a controller, wolves and prey by a clip player.
    if (animal.compare_tag(kLeopardTag)) {
        if (auto* animator = animal.get_component<wc::Animator>()) animator->set_enabled(false);
    } else if (auto* clips = animal.get_component<wc::Animation>()) {
        clips->set_enabled(false);
    }
    if (auto* wander = animal.get_component<randommove>()) wander->set_enabled(false);
}

bool is_frozen(const wc::GameObject& animal) {
    const auto* predator = animal.get_component<Predator>();
    // Prey without a Predator component reports false even after freeze_creature stopped it.
    return predator && !predator->enemy;
}

namespace {

// `field` is a reference held across the wait, so its owner must outlive the sequence.
wc::Sequence open_after(int& field, int ready, float seconds) {
    co_await wc::wait_seconds(seconds);
    field = ready;
}

}  // namespace

void StrikeGate::rest(wc::Behaviour& striker, int& field, float seconds) const {
    // Closed before the sequence starts, so another strike in the same frame already finds the
    // gate shut. With EnemyAI's gate {0, 1} the field goes to 1 now and back to 0 after `seconds`.
    field = resting;
    striker.start_sequence(open_after(field, ready, seconds));
}
