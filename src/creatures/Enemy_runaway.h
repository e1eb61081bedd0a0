#pragma once
// Prey: flees from the player over the navigation mesh, planning a new flight every 5 s of game time.
#include "platform/core/Registry.h"
#include "platform/nav/NavMeshAgent.h"

class Enemy_runaway : public wc::Behaviour {
    WC_CLASS(Enemy_runaway)
    float multiplyBy = 10;  // how far ahead the flee point lies

    void on_start() override;
    void on_update() override;
    void RunFrom();

private:
    wc::Ref<wc::GameObject> player;
    wc::Ref<wc::NavMeshAgent> myNMagent;
    double nextTurnTime = 0;
};
