#pragma once
// A simple wanderer: walks to the player when it is near, otherwise to random navigation-mesh points.
#include "platform/core/Registry.h"
#include "platform/nav/NavMeshAgent.h"

class RandomChaseBot : public wc::Behaviour {
    WC_CLASS(RandomChaseBot)
    wc::Ref<wc::GameObject> Player;  // the object tagged "Player", taken on start

    void on_start() override;
    void on_update() override;
    void chasing();
    void RandomBot();
    wc::NavMeshAgent* Agent();

private:
    void walk_clip();
    wc::Ref<wc::NavMeshAgent> m_Agent;
};
