#pragma once
// The leopard: a predator animated by the bool parameters "walk", "run" and "bite".
#include "creatures/Predator.h"
#include "platform/anim/Animator.h"

class leapord_ : public Predator {
    WC_CLASS(leapord_)
    wc::Ref<wc::Animator> anim;

    void on_awake() override;
    void on_start() override;
    void on_update() override;
    void chasing();
    wc::Sequence Waitforattack();

private:
    void chase_band() override;
    void walk_home() override;
    void wander() override;
    void animate_bite() override;
    bool strike_ready() const override { return Attack_control_Wolf == 1; }
    void strike(wc::GameObject& player_body) override;
    void set_gait(bool walk, bool run, bool bite);
};
