/*
 * Orders a predator's frame for the leopard and turns each choice into animator bools, agent
 * settings and a bite. on_update must find the player first, as the later steps use its distance,
 * and act_by_distance calls back into the overrides here.
 */
#include "creatures/leapord_.h"

#include "creatures/Combat.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

WC_REGISTER(leapord_, Predator, "leapord_") { c.field("anim", &leapord_::anim); }

void leapord_::on_awake() {
    Predator::on_awake();
    anim = get_component<wc::Animator>();
}

void leapord_::on_start() {
    Predator::on_start();
    if (Enemy_attack_sound) Enemy_attack_sound->mute = true;
    Attack_control_Wolf = kGate.ready;
}

void leapord_::on_update() {
    if (!find_player()) return;
    // Measured first, so the walk-home test below sees this frame's distance.
    measure_home();
    // A cleared enemy stops the chase, the bite and the downward push, while both distances are
    // still measured.
    if (!enemy) return;
    act_by_distance();
    keep_home_marker();
    push_down();
}

void leapord_::chase_band() {
    set_wandering(false);
    set_agent(true);
    chasing();
}

void leapord_::chasing() {
    set_gait(false, true, false);
    if (wc::NavMeshAgent* a = agent(); a && Player) {
        a->set_destination(Player->transform().position());
        a->set_speed(2.5f);
    }
}

void leapord_::walk_home() {
    set_agent(true);
    set_wandering(false);
    head_home();
    set_gait(true, false, false);
}

void leapord_::wander() {
    set_gait(true, false, false);
    set_wandering(true);
    set_agent(true);
}

void leapord_::animate_bite() { set_gait(false, false, true); }

void leapord_::strike(wc::GameObject& player_body) {
    // Closes the gate with the bite, so strike_ready holds off the next 20 damage until the rest
    // ends.
    kGate.rest(*this, Attack_control_Wolf, 3);
    hurt_player(player_body, 20, game_object());
}

void leapord_::set_gait(bool walk, bool run, bool bite) {
    if (!anim) return;
    anim->set_bool("walk", walk);
    anim->set_bool("run", run);
    anim->set_bool("bite", bite);
}
