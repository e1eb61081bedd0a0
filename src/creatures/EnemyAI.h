#pragma once
// The wolf: a predator animated by a clip player with attack, walk, run and idle clips.
#include "creatures/Combat.h"
#include "creatures/Predator.h"
#include "platform/anim/Animation.h"

class EnemyAI : public Predator {
    WC_CLASS(EnemyAI)
    wc::AnimationClip attack, Walk, Run, idle;

    void on_start() override;
    void on_update() override;
    void chasing();
    // Not called by code; the scene may wire it to an animation event.
    void lookatplayer();

private:
    void chase_band() override;
    void walk_home() override;
    void wander() override;
    void animate_bite() override;
    static constexpr StrikeGate kGate{0, 1};  // rests for the attack clip's length
    bool strike_ready() const override { return kGate.open(Attack_control_Wolf); }
    void strike(wc::GameObject& player_body) override;
    void cross_fade(const wc::AnimationClip& clip);
};
