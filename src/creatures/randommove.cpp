#include "creatures/randommove.h"

#include "platform/core/Engine.h"
#include "platform/nav/Navigation.h"

WC_REGISTER(randommove, wc::Behaviour, "randommove") {
    // Predators, attackers and the freeze power switch the wanderer; scenarios read and set it too.
    c.property("enabled", &wc::Component::enabled, &wc::Component::set_enabled);
    c.field("walkingrange", &randommove::walkingrange);
    c.field("randomDirection", &randommove::randomDirection);
    c.field("dis", &randommove::dis);
    c.field("dis2", &randommove::dis2);
    c.field("timer", &randommove::timer);
    c.field("player_last", &randommove::player_last);
    c.field("finalPosition", &randommove::finalPosition);
    c.method("RandomBot", &randommove::RandomBot);
}

void randommove::on_start() { player_last = transform().position(); }

void randommove::on_late_update() {
    start_sequence(wait());
    wc::Vec3 here = transform().position();
    dis = wc::distance(randomDirection, here);
    dis2 = wc::distance(here, player_last);
    if (timer > 70) {
        player_last = here;
        timer = 0;
    }
    if (dis2 <= 7 && timer > 60) {
        wc::log_debug("has path");
        RandomBot();
    } else if (dis <= 6) {
        player_last = here;
        wc::log_debug("n path");
        RandomBot();
    } else if (Agent() && !Agent()->has_path()) {
        timer = 0;
        wc::log_debug("reset");
        RandomBot();
    }
}

wc::Sequence randommove::wait() {
    co_await wc::wait_realtime(20);
    ++timer;
    co_await wc::wait_seconds(3);
}

void randommove::RandomBot() {
    wc::Vec3 here = transform().position();
    randomDirection = wc::engine().random.inside_unit_sphere() * float(walkingrange) + here;
    // The target may lie above or below the ground; the agent walks to the mesh point nearest to it.
    wc::NavMeshHit hit;
    if (!wc::navigation().sample_position(randomDirection, hit, float(walkingrange), 1)) return;
    finalPosition = hit.position;
    if (Agent()) Agent()->set_destination(finalPosition);
}

wc::NavMeshAgent* randommove::Agent() {
    if (!m_Agent) m_Agent = get_component<wc::NavMeshAgent>();
    return m_Agent.get();
}
