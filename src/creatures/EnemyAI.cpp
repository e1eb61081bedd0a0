/*
 * Supplies the wolf's side of Predator: how it chases, walks home, wanders and bites with a
 * navigation agent and a clip player. on_start prepares the clips that the overrides later fade
 * between. on_update finds the player, acts if the hunt is on, then looks after the home marker
 * and distance. Attack_control_Wolf is the gate between strikes.
 */
#include "creatures/EnemyAI.h"

#include "creatures/Combat.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

WC_REGISTER(EnemyAI, Predator, "EnemyAI") {
    c.field("attack", &EnemyAI::attack);
    c.field("Walk", &EnemyAI::Walk);
    c.field("Run", &EnemyAI::Run);
    c.field("idle", &EnemyAI::idle);
    c.method("lookatplayer", &EnemyAI::lookatplayer);
}

void EnemyAI::on_start() {
    // The base start runs before the early return, so a wolf without a clip player still gets it.
    Predator::on_start();
    auto* clips = get_component<wc::Animation>();
    if (!clips) return;
    struct Setup {
        const wc::AnimationClip& clip;
        int layer;
        wc::WrapMode wrap;
    };
    for (const Setup& s : {Setup{attack, 111, wc::WrapMode::Once}, Setup{Walk, 112, wc::WrapMode::Loop},
                           Setup{Run, 113, wc::WrapMode::Loop}, Setup{idle, 114, wc::WrapMode::Loop}}) {
        if (!s.clip.valid()) continue;
        // The clip fields are the clip player's clips; the prefab lists them once.
        if (!clips->state(s.clip.name())) clips->add_clip(s.clip);
        wc::AnimationState* state = clips->state(s.clip.name());
        state->layer = s.layer;
        state->wrap_mode = s.wrap;
    }
}

void EnemyAI::on_update() {
    // Without a player the home upkeep and the downward push are skipped too.
    if (!find_player()) return;
    // Clearing `enemy` stops only the hunt; the steps below go on.
    if (enemy) act_by_distance();
    keep_home_marker();
    push_down();
    // Measured last, so the next frame's walk-home test sees this frame's distance.
    measure_home();
}

void EnemyAI::chase_band() {
    set_wandering(true);
    set_agent(true);
    chasing();
}

void EnemyAI::chasing() {
    keep_only_yaw();
    cross_fade(Run);
    if (wc::NavMeshAgent* a = agent(); a && Player) {
        // Set again on each call because the player moves; a wolf without an agent only turns
        // upright and plays its run clip.
        a->set_destination(Player->transform().position());
        a->set_speed(2.5f);
    }
}

void EnemyAI::walk_home() {
    set_wandering(false);
    head_home();
    if (home()) transform().look_at(home()->transform().position());
}

void EnemyAI::wander() {
    set_wandering(true);
    cross_fade(Walk);
    set_agent(true);
}

void EnemyAI::animate_bite() { cross_fade(attack); }

void EnemyAI::strike(wc::GameObject& player_body) {
    // The gate rests for the clip's length, so a 1.2 second clip allows one blow of 3 every 1.2
    // seconds at most.
    kGate.rest(*this, Attack_control_Wolf, attack.length());
    hurt_player(player_body, 3, game_object());
}

void EnemyAI::cross_fade(const wc::AnimationClip& clip) {
    wc::Animation* clips = animation();
    // Each clip sits on a layer of its own, so StopAll is needed to end clips on the other layers
    // as well.
    if (clips && clip.valid()) clips->cross_fade(clip.name(), 0.1f, wc::PlayMode::StopAll);
}

void EnemyAI::lookatplayer() {
    cross_fade(idle);
    turn_to_player(2);
}
