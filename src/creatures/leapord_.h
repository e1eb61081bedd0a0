#pragma once
// The leopard: a predator animated by the bool parameters "walk", "run" and "bite".
#include "creatures/Combat.h"
#include "creatures/Predator.h"
#include "platform/anim/Animator.h"

class leapord_ : public Predator {
    WC_CLASS(leapord_)
    wc::Ref<wc::Animator> anim;

    void on_awake() override;
    void on_start() override;
    void on_update() override;
    void chasing();

private:
    void chase_band() override;
    void walk_home() override;
    void wander() override;
    void animate_bite() override;
    static constexpr StrikeGate kGate{1, 0};  // rests 3 s
    bool strike_ready() const override { return kGate.open(Attack_control_Wolf); }
    void strike(wc::GameObject& player_body) override;
    void set_gait(bool walk, bool run, bool bite);
};
