#pragma once
// Wanderer: keeps sending the object's navigation agent to random points around it, with an
// arrival test and a stuck test. Predators and roaming attackers switch it on and off.
#include <deque>

#include "platform/core/Registry.h"
#include "platform/nav/NavMeshAgent.h"

class randommove : public wc::Behaviour {
    WC_CLASS(randommove)
    int walkingrange = 10;
    wc::Vec3 randomDirection{0};
    float dis = 0;
    float dis2 = 0;
    int timer = 0;              // progress ticks, one per late frame step, 20 real seconds late
    wc::Vec3 player_last{0};    // the checkpoint: this wanderer's own position, not the player's
    wc::Vec3 finalPosition{0};  // the mesh point nearest to the target, where the agent is sent

    void on_start() override;
    void on_late_update() override;
    // Each late step adds one tick to `timer` 20 real seconds later, and the ticks still on their
    // way land while the wanderer is switched off. They wait in one sequence, as runs of evenly
    // spaced times, rather than a sequence each: a wanderer at 60 frames a second would keep 1,400.
    wc::Sequence wait();
    void RandomBot();
    wc::NavMeshAgent* Agent();

private:
    struct TickRun {
        double first;  // real time the first tick lands
        double step;   // between one tick and the next
        int count;
    };
    void queue_tick(double due);

    wc::Ref<wc::NavMeshAgent> m_Agent;
    std::deque<TickRun> ticks_;
};
