/*
 * Runs video placements on the engine's unscaled clock. A placement goes from a pending fill to
 * ready, then to showing, and back to a pending fill. advance ends a video whose time is up and
 * answers the fills that are due, while start_show and finish mark the two ends of a show. Both
 * interfaces go through that pair and share showing_, so one video at a time is on. Nothing is
 * ready before initialize has run and a later advance has filled a placement.
 */
#include "platform/placement_net/PlacementNetwork.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace wc {

bool PlacementContent::ready() const { return network_.is_ready(placement_id_); }

// A refusal calls back with Failed before this returns and tells no listener, whereas
// PlacementNetwork::show tells the listeners.
void PlacementContent::show(std::function<void(ShowResult)> finished) {
    if (!network_.is_ready(placement_id_)) {
        if (finished) finished(ShowResult::Failed);
        return;
    }
    network_.start_show(placement_id_, std::move(finished));
}

PlacementNetwork::PlacementNetwork(Engine& engine)
    : engine_(engine),
      close_channel_(engine.journal.add_channel("placement", [this](Journal::Reader&) { close_shown(); })),
      random_(engine.config().seed ^ 0x91acedULL) {}

PlacementNetwork::Placement& PlacementNetwork::placement(const std::string& id) {
    for (auto& p : placements_)
        if (p.id == id) return p;
    // Growing the vector may move its elements, so a Placement reference must not be held across a
    // call that adds an id.
    placements_.push_back({id});
    return placements_.back();
}

const PlacementNetwork::Placement* PlacementNetwork::find(const std::string& id) const {
    for (auto& p : placements_)
        if (p.id == id) return &p;
    return nullptr;
}

// Placements the network fills on its own: the interstitial video and the rewarded video.
void PlacementNetwork::initialize(const std::string& game_id, bool test_mode) {
    game_id_ = game_id;
    test_mode_ = test_mode;
    // A repeated call still updates the id and mode but must not restart fills, which would clear
    // placements already ready.
    if (initialized_) return;
    initialized_ = true;
    request_fill(placement(kDefaultPlacement));
    request_fill(placement("rewardedVideo"));
}

void PlacementNetwork::initialize_content(const std::string& game_id, bool test_mode) { initialize(game_id, test_mode); }

// The simulation runs wherever the game does; offline counts as unsupported, as a network without
// a connection can't serve its content interface either.
bool PlacementNetwork::is_supported() const { return engine_.device.network_reachable; }

void PlacementNetwork::request_fill(Placement& p) {
    p.ready = false;
    p.ready_at = engine_.time.unscaled_time() + settings.latency;
}

bool PlacementNetwork::is_ready(const std::string& id) const {
    const Placement* p = find(id);
    return initialized_ && engine_.device.network_reachable && p && p->ready && !showing_ && !capped(id);
}

// The default placement is the interstitial video, served unasked; every other placement is a
// rewarded video the player asks for, which is never paced.
bool PlacementNetwork::capped(const std::string& id) const {
    return id == kDefaultPlacement && !settings.cap_allows(last_capped_end_, engine_.time.unscaled_time());
}

void PlacementNetwork::show(const std::string& id) {
    if (!is_ready(id)) {
        for (auto* l : listeners_) l->on_placement_error("placement \"" + id + "\" is not ready");
        return;
    }
    start_show(id, nullptr);
}

std::shared_ptr<PlacementContent> PlacementNetwork::get_content(const std::string& id) {
    // The constructor is private to this friend, out of reach of make_shared. The content holds a
    // reference, so the network must outlive it.
    return std::shared_ptr<PlacementContent>(new PlacementContent(*this, id));
}

// Callers check is_ready first; nothing here does.
void PlacementNetwork::start_show(const std::string& id, std::function<void(ShowResult)> finished) {
    ++shows_;
    Placement& p = placement(id);
    p.ready = false;
    // Set before the listeners hear of the start, so is_ready already refuses a second show from
    // inside their callbacks.
    showing_ = Showing{id, engine_.time.unscaled_time() + settings.ad_seconds, std::move(finished)};
    for (auto* l : std::vector<PlacementListener*>(listeners_)) l->on_placement_started(id);
    if (settings.rewarded_choice == RewardedChoice::Fail) finish(false);
}

void PlacementNetwork::finish(bool closed_early) {
    if (!showing_) return;
    // Moved out and cleared before any callback, so a callback may start another video, and a
    // nested finish returns at once.
    Showing s = std::move(*showing_);
    showing_.reset();
    ShowResult result = closed_early                                         ? ShowResult::Skipped
                        : settings.rewarded_choice == RewardedChoice::Finish ? ShowResult::Finished
                        : settings.rewarded_choice == RewardedChoice::Skip   ? ShowResult::Skipped
                                                                             : ShowResult::Failed;
    // Noted before the callbacks, so the cap already counts when one of them asks is_ready.
    if (s.placement_id == kDefaultPlacement) last_capped_end_ = engine_.time.unscaled_time();
    request_fill(placement(s.placement_id));  // the next video of that placement starts loading
    if (s.finished) s.finished(result);
    // Looping over a copy lets a listener add or remove listeners; the change counts from the next
    // notification.
    for (auto* l : std::vector<PlacementListener*>(listeners_)) l->on_placement_finished(s.placement_id, result);
}

std::optional<ShownPlacement> PlacementNetwork::shown() const {
    if (!showing_) return std::nullopt;
    return ShownPlacement{showing_->placement_id, std::max(0.0, showing_->until - engine_.time.unscaled_time())};
}

void PlacementNetwork::close_shown() {
    if (Journal::Entry entry{engine_.journal}) entry.channel(close_channel_);
    // With a video due to end at 115, closing at 110 gives Skipped, while closing at 115 gives the
    // outcome set in settings.
    if (showing_) finish(engine_.time.unscaled_time() < showing_->until);
}

void PlacementNetwork::add_listener(PlacementListener* l) {
    if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void PlacementNetwork::remove_listener(PlacementListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void PlacementNetwork::advance(float) {
    const double now = engine_.time.unscaled_time();
    // Ending comes before the fills, so with zero latency the new request can be answered in this
    // same call.
    if (showing_ && now >= showing_->until) finish(false);
    for (size_t i = 0; i < placements_.size(); ++i) {
        Placement& p = placements_[i];
        if (p.ready_at < 0 || now < p.ready_at) continue;
        p.ready_at = -1;
        // Both numbers are drawn whatever the outcome, so each answer uses up two. With a failure
        // rate of 0.1 and a fill rate of 0.8, draws of 0.5 and 0.9 give kNoFill.
        double failure = unit_double(random_), fill = unit_double(random_);
        enum Answer { kError, kFilled, kNoFill };
        int live = !engine_.device.network_reachable || failure < settings.failure_rate ? kError
                   : fill < settings.fill_rate                                          ? kFilled
                                                                                        : kNoFill;
        // A replay gets the recorded answer: a network's answers are not the game's to repeat.
        int answer = engine_.journal.outcome(live);
        std::string id = p.id;  // listeners may add placements, so `p` is not used after them
        if (answer == kError) {
            p.ready_at = now + std::max(1.0, settings.latency * 4);  // try again later, as networks do
            for (auto* l : std::vector<PlacementListener*>(listeners_)) l->on_placement_error("no ad for \"" + id + "\"");
        } else if (answer == kFilled) {
            p.ready = true;
            for (auto* l : std::vector<PlacementListener*>(listeners_)) l->on_placement_ready(id);
        } else {
            // No fill is retried without telling listeners. A latency of 0.5 waits 2 seconds, and
            // one of 0.1 waits the minimum of 1.
            p.ready_at = now + std::max(1.0, settings.latency * 4);
        }
    }
}

}  // namespace wc
