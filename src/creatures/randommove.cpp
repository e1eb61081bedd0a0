#include "creatures/randommove.h"

#include <cmath>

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

namespace {
constexpr double kTickDelay = 20;  // real seconds from a late step to its tick
// Ticks this close to the spacing of their run join it (frame times add up with rounding).
constexpr double kSameSpacing = 1e-9;
// A tick lands in the first frame whose clock is within this of its time, as the scheduler's waits do.
constexpr double kDueSlack = 1e-6;
}  // namespace

void randommove::on_late_update() {
    // Ticks left without their sequence were stopped with it, when the object was switched off.
    const bool ticking = live_sequence_count() > 0;
    if (!ticking) ticks_.clear();
    queue_tick(engine().time.unscaled_time() + kTickDelay);
    if (!ticking) start_sequence(wait());
    wc::Vec3 here = transform().position();
    dis = wc::distance(randomDirection, here);
    dis2 = wc::distance(here, player_last);
    if (timer > 70) {
        player_last = here;
        timer = 0;
    }
    if (dis2 <= 7 && timer > 60) {
        engine().log.debug("has path");
        RandomBot();
    } else if (dis <= 6) {
        player_last = here;
        engine().log.debug("n path");
        RandomBot();
    } else if (Agent() && !Agent()->has_path()) {
        timer = 0;
        engine().log.debug("reset");
        RandomBot();
    }
}

void randommove::queue_tick(double due) {
    if (!ticks_.empty()) {
        TickRun& last = ticks_.back();
        if (last.count == 1) last.step = due - last.first;
        if (std::abs(last.first + last.step * last.count - due) < kSameSpacing) {
            ++last.count;
            return;
        }
    }
    ticks_.push_back({due, 0, 1});
}

wc::Sequence randommove::wait() {
    const wc::Time& time = engine().time;
    while (!ticks_.empty()) {
        co_await wc::wait_realtime(ticks_.front().first - time.unscaled_time());
        while (!ticks_.empty() && ticks_.front().first <= time.unscaled_time() + kDueSlack) {
            ++timer;
            TickRun& run = ticks_.front();
            run.first += run.step;
            if (--run.count == 0) ticks_.pop_front();
        }
    }
}

void randommove::RandomBot() {
    wc::Vec3 here = transform().position();
    randomDirection = engine().random.inside_unit_sphere() * float(walkingrange) + here;
    // The target may lie above or below the ground; the agent walks to the mesh point nearest to it.
    wc::NavMeshHit hit;
    if (!wc::navigation(engine()).sample_position(randomDirection, hit, float(walkingrange), 1)) return;
    finalPosition = hit.position;
    if (Agent()) Agent()->set_destination(finalPosition);
}

wc::NavMeshAgent* randommove::Agent() {
    if (!m_Agent) m_Agent = get_component<wc::NavMeshAgent>();
    return m_Agent.get();
}
