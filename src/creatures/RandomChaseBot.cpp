/*
 * Steers a navigation agent from on_update, which sends it after the player within 20 units and
 * otherwise to a new random point once its path has run out.
 */
#include "creatures/RandomChaseBot.h"

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/nav/Navigation.h"

WC_REGISTER(RandomChaseBot, wc::Behaviour, "RandomChaseBot") {
    c.field("Player", &RandomChaseBot::Player);
    c.method("chasing", &RandomChaseBot::chasing);
    c.method("RandomBot", &RandomChaseBot::RandomBot);
}

void RandomChaseBot::on_start() { Player = engine().world.find_with_tag("Player"); }

void RandomChaseBot::on_update() {
    if (!Player || !Agent()) return;
    if (wc::distance(transform().position(), Player->transform().position()) < 20) chasing();
    else if (!Agent()->has_path()) RandomBot();
}

void RandomChaseBot::chasing() {
    walk_clip();
    if (!Player || !Agent()) return;
    Agent()->set_destination(Player->transform().position());
    // Nothing here sets the speed back, so a bot that has chased once also wanders at 3.
    Agent()->set_speed(3);
}

void RandomChaseBot::RandomBot() {
    // The point is drawn within 10 units of the bot, then moved to mesh that may lie up to 50 from
    // it.
    wc::Vec3 around = engine().random.inside_unit_sphere() * 10.0f + transform().position();
    wc::NavMeshHit hit;
    // No mesh point within reach: no destination this frame; the next frame tries again.
    if (wc::navigation(engine()).sample_position(around, hit, 50, 1) && Agent()) Agent()->set_destination(hit.position);
    walk_clip();
}

// The agent is looked up on first use and again whenever the kept reference has become empty.
wc::NavMeshAgent* RandomChaseBot::Agent() {
    if (!m_Agent) m_Agent = get_component<wc::NavMeshAgent>();
    return m_Agent.get();
}

void RandomChaseBot::walk_clip() {
    if (auto* clips = get_component<wc::Animation>()) clips->cross_fade("walk");
}
