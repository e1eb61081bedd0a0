#pragma once
// Prey: flees from the player over the navigation mesh, planning a new flight every 5 s of game time
// while the player is within `fleeRange`. Farther off it stays where it is: prey that fled from a
// player anywhere on the terrain would all stand at the terrain's edge a minute after the start.
// When its clip player has them, it plays "run" while it flees and "graze" while it stands.
#include <string>

#include "platform/core/Registry.h"
#include "platform/nav/NavMeshAgent.h"

class Enemy_runaway : public wc::Behaviour {
    WC_CLASS(Enemy_runaway)
    float multiplyBy = 10;  // how far ahead the flee point lies
    float fleeRange = 30;   // the player must be at most this far off for a flight

    void on_start() override;
    void on_update() override;
    void RunFrom();

private:
    bool player_within_range() const;
    void show_gait();


    wc::Ref<wc::GameObject> player;
    wc::Ref<wc::NavMeshAgent> myNMagent;
    double nextTurnTime = 0;
    std::string shown_clip_;
};
