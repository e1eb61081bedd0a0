#pragma once
// The wolf: a predator animated by a clip player with attack, walk, run and idle clips.
#include "creatures/Predator.h"
#include "platform/anim/Animation.h"

class EnemyAI : public Predator {
    WC_CLASS(EnemyAI)
    wc::AnimationClip attack, Walk, Run, idle;

    void on_start() override;
    void on_update() override;
    void chasing();
    wc::Sequence Waitforattack();
    // Not called by code; the scene may wire it to an animation event.
    void lookatplayer();

private:
    void chase_band() override;
    void walk_home() override;
    void wander() override;
    void animate_bite() override;
    bool strike_ready() const override { return Attack_control_Wolf == 0; }
    void strike(wc::GameObject& player_body) override;
    void cross_fade(const wc::AnimationClip& clip);
};
