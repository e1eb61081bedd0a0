#include "creatures/Enemy_runaway.h"

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/nav/Navigation.h"

WC_REGISTER(Enemy_runaway, wc::Behaviour, "Enemy_runaway") {
    c.field("multiplyBy", &Enemy_runaway::multiplyBy);
    c.field("fleeRange", &Enemy_runaway::fleeRange);
    c.method("RunFrom", &Enemy_runaway::RunFrom);
}

void Enemy_runaway::on_start() {
    player = engine().world.find_with_tag("Player");
    myNMagent = get_component<wc::NavMeshAgent>();
    if (player_within_range()) RunFrom();
}

// Out of range the test repeats every frame, so a player who comes close is noticed at once.
void Enemy_runaway::on_update() {
    if (engine().time.time() > nextTurnTime && player_within_range()) RunFrom();
    show_gait();
}

// Prey stands most of the time, so one clip would have it run on the spot or glide when it flees.
void Enemy_runaway::show_gait() {
    auto* clips = get_component<wc::Animation>();
    if (!clips || !myNMagent) return;
    std::string wanted = myNMagent->has_path() ? "run" : "graze";
    if (wanted == shown_clip_ || !clips->state(wanted)) return;
    clips->cross_fade(wanted, 0.25f);
    shown_clip_ = wanted;
}

bool Enemy_runaway::player_within_range() const {
    return player && wc::distance(transform().position(), player->transform().position()) <= fleeRange;
}

void Enemy_runaway::RunFrom() {
    if (!player) return;
    wc::Vec3 here = transform().position();
    wc::Vec3 away = wc::normalized(here - player->transform().position());
    const int area = wc::Navigation::area_from_name("Default");
    wc::NavMeshHit hit;
    bool found = area >= 0 && wc::navigation(engine()).sample_position(here + away * multiplyBy, hit, 5, 1 << area);
    nextTurnTime = engine().time.time() + 5;
    // A failed sample gives no usable destination; the next re-plan tries again.
    if (found && myNMagent) myNMagent->set_destination(hit.position);
}
