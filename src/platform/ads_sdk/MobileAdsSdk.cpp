/*
 * Simulates an ad network whose answers arrive later and on another thread. Requests and ad events
 * become jobs with a due time; advance, called on the main thread, releases those that are due and
 * blocks until the worker has run them. One full-screen ad can be up at a time, held in shown_
 * from present until finish_shown. Callbacks therefore run on the worker, and a game that needs
 * the main thread passes work to run_on_main_thread, which advance runs last.
 */
#include "platform/ads_sdk/MobileAdsSdk.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace wc {

void AdObject::load(const AdRequest& request) { sdk_.begin_load(*this, request); }

// Only the state changes. A load answer still under way then finds the ad no longer Loading and is
// dropped, and banners() leaves it out.
void AdObject::destroy() { state_ = AdState::Released; }

void FullScreenAd::show() {
    if (state_ != AdState::Loaded) return;  // a real SDK ignores a show before load, too
    if (sdk_.capped(kind_)) return;         // served nothing: the ad stays for a later show
    sdk_.present(*this);
}

void RewardedInterstitialAd::show(std::function<void()> earned_reward) {
    bool capped = sdk_.capped(kind_);
    // The refusal is posted, not called directly, so the caller never gets its callback from
    // inside show. The weak pointer lets the message lapse if the ad is gone by then.
    if (state_ != AdState::Loaded || capped) {
        std::weak_ptr<AdObject> self = weak_from_this();
        sdk_.post(0, [self, capped] {
            if (auto ad = std::static_pointer_cast<RewardedInterstitialAd>(self.lock()); ad && ad->failed_to_present)
                ad->failed_to_present(capped ? "No fill" : "The ad is not ready to be shown");
        });
        return;
    }
    earned_reward_ = std::move(earned_reward);
    sdk_.present(*this);
}

MobileAdsSdk::MobileAdsSdk(Engine& engine)
    : engine_(engine),
      close_channel_(engine.journal.add_channel("ads", [this](Journal::Reader&) { close_shown_ad(); })),
      random_(engine.config().seed ^ 0x5eedad5ULL) {
    // Must be set before the worker starts, because post compares against it from both threads.
    main_thread_ = std::this_thread::get_id();
    worker_ = std::thread([this] { worker_loop(); });
}

MobileAdsSdk::~MobileAdsSdk() {
    {
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep. The join waits for a job in progress; jobs not yet begun are dropped.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_worker_.notify_all();
    worker_.join();
}

void MobileAdsSdk::post(double delay, std::function<void()> work) {
    std::lock_guard lock(mutex_);
    // Off the main thread the time is the copy advance made, so the engine's clock is not read
    // here by the worker. A job posted by a callback with delay 0 is due at once and runs within
    // the same advance. The order number keeps jobs with equal due times in posting order.
    double now = std::this_thread::get_id() == main_thread_ ? engine_.time.unscaled_time() : now_;
    jobs_.push_back({now + std::max(0.0, delay), next_order_++, std::move(work)});
}

MobileAdsSdk::Outcome MobileAdsSdk::roll_outcome() {
    std::lock_guard lock(mutex_);
    // Both numbers are drawn even when the first decides, so each roll uses up the same amount of
    // the random sequence. Failure comes first: with failure_rate 0.2 and fill_rate 0.5, about 20%
    // are errors, 40% filled and 40% no fill.
    double failure = unit_double(random_), fill = unit_double(random_);
    if (failure < settings.failure_rate) return Outcome::Error;
    return fill < settings.fill_rate ? Outcome::Filled : Outcome::NoFill;
}

void MobileAdsSdk::initialize(std::function<void()> on_complete) {
    post(settings.latency, [this, on_complete = std::move(on_complete)] {
        initialized_ = true;
        if (on_complete) on_complete();
    });
}

std::shared_ptr<BannerView> MobileAdsSdk::create_banner(const std::string& id, AdSize size, AdAnchor anchor) {
    auto banner = std::make_shared<BannerView>(*this, id, size, anchor);
    // The list holds weak pointers, so the caller's pointer is what keeps a banner alive.
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<FullScreenAd> MobileAdsSdk::create_interstitial(const std::string& id) {
    return std::make_shared<FullScreenAd>(*this, AdObject::Kind::Interstitial, id);
}

std::shared_ptr<FullScreenAd> MobileAdsSdk::create_rewarded(const std::string& id) {
    return std::make_shared<FullScreenAd>(*this, AdObject::Kind::Rewarded, id);
}

void MobileAdsSdk::begin_load(AdObject& ad, const AdRequest& request) {
    ++requests_sent_;
    ad.request_ = request;
    ad.state_ = AdState::Loading;
    // Reachability and outcome are settled when the request is made; only the answer waits for the
    // latency. A network lost or regained meanwhile changes nothing.
    bool reachable = engine_.device.network_reachable;
    // A replay gets the recorded answer: a network's answers are not the game's to repeat.
    Outcome outcome = Outcome(engine_.journal.outcome(int(reachable ? roll_outcome() : Outcome::Error)));
    std::weak_ptr<AdObject> self = ad.weak_from_this();
    post(settings.latency, [self, outcome, reachable] {
        auto ad = self.lock();
        // The ad may have been released or destroyed while the answer was on its way, and then no
        // event is sent.
        if (!ad || ad->state_ != AdState::Loading) return;
        if (outcome == Outcome::Filled) {
            ad->state_ = AdState::Loaded;
            if (ad->events.loaded) ad->events.loaded();
            return;
        }
        ad->state_ = AdState::Failed;
        // An unreachable network was also recorded as Error, so it is tested first to give its own
        // reason.
        const char* why = !reachable ? "Network error" : outcome == Outcome::NoFill ? "No fill" : "Internal error";
        if (ad->events.failed_to_load) ad->events.failed_to_load(why);
    });
}

void MobileAdsSdk::load_rewarded_interstitial(
    const std::string& id, const AdRequest& request,
    std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::string)> done) {
    ++requests_sent_;
    auto ad = std::make_shared<RewardedInterstitialAd>(*this, id);
    ad->request_ = request;
    ad->state_ = AdState::Loading;
    bool reachable = engine_.device.network_reachable;
    // A replay gets the recorded answer: a network's answers are not the game's to repeat.
    Outcome outcome = Outcome(engine_.journal.outcome(int(reachable ? roll_outcome() : Outcome::Error)));
    // The job owns the ad, unlike in begin_load, because the caller has no pointer to it until
    // done is called. On failure done gets null and the reason, and the ad goes away with the job.
    post(settings.latency, [ad, outcome, reachable, done = std::move(done)] {
        if (outcome == Outcome::Filled) {
            ad->state_ = AdState::Loaded;
            done(ad, "");
        } else {
            ad->state_ = AdState::Failed;
            done(nullptr, !reachable ? "Network error" : outcome == Outcome::NoFill ? "No fill" : "Internal error");
        }
    });
}

BannerView::ScreenBox BannerView::screen_box(int width, int height) const {
    // Sized as the UI is: by the height, or on a screen narrower than 4:3 by the width.
    float w = float(width), h = float(height), units = std::min(h, w * 0.75f) / 640.0f;
    float sx = size_.smart ? w : float(size_.width) * units, sy = float(size_.height) * units;
    float left = 0, centre = (w - sx) / 2, right = w - sx;
    float top = 0, middle = (h - sy) / 2, bottom = h - sy;
    float x = right, y = bottom;
    switch (anchor_) {
        case AdAnchor::TopLeft: x = left, y = top; break;
        case AdAnchor::Top: x = centre, y = top; break;
        case AdAnchor::TopRight: x = right, y = top; break;
        case AdAnchor::Center: x = centre, y = middle; break;
        case AdAnchor::BottomLeft: x = left, y = bottom; break;
        case AdAnchor::Bottom: x = centre, y = bottom; break;
        case AdAnchor::BottomRight: break;
    }
    return {x, y, x + sx, y + sy};
}

// Both show methods check for a loaded ad and the cap before calling this. It marks the ad as up
// and posts the opening event; a simulated playback failure uses up the ad without filling shown_.
void MobileAdsSdk::present(AdObject& ad) {
    if (shown_) return;  // one full-screen ad at a time
    std::weak_ptr<AdObject> self = ad.weak_from_this();
    if (ad.kind() == AdObject::Kind::Rewarded && settings.rewarded_choice == RewardedChoice::Fail) {
        // Used means that another show is refused until the ad is loaded again.
        ad.state_ = AdState::Used;
        post(0, [self] {
            if (auto a = self.lock(); a && a->events.failed_to_show)
                a->events.failed_to_show("The video could not be played");
        });
        return;
    }
    if (ad.kind() == AdObject::Kind::RewardedInterstitial && settings.rewarded_choice == RewardedChoice::Fail) {
        ad.state_ = AdState::Used;
        post(0, [self] {
            auto a = std::static_pointer_cast<RewardedInterstitialAd>(self.lock());
            if (a && a->failed_to_present) a->failed_to_present("The video could not be played");
        });
        return;
    }
    ad.state_ = AdState::Shown;
    shown_ = ad.shared_from_this();
    // Shown at second 20 with ad_seconds 5, the ad stays until second 25 unless it is closed
    // first.
    shown_until_ = engine_.time.unscaled_time() + settings.ad_seconds;
    post(0, [self] {
        auto a = self.lock();
        if (!a) return;
        if (a->kind() == AdObject::Kind::RewardedInterstitial) {
            auto ri = std::static_pointer_cast<RewardedInterstitialAd>(a);
            if (ri->presented) ri->presented();
        } else if (a->events.opening) {
            a->events.opening();
        }
    });
}

// Only the rewarded video is asked for by the player; every other full-screen kind is paced.
bool MobileAdsSdk::capped(AdObject::Kind kind) const {
    if (kind != AdObject::Kind::Interstitial && kind != AdObject::Kind::RewardedInterstitial) return false;
    // With a cap of 90 and the last paced ad gone at second 100, a request at 150 is capped and
    // one at 190 is not.
    return !settings.cap_allows(last_capped_end_, engine_.time.unscaled_time());
}

void MobileAdsSdk::finish_shown(bool closed_early) {
    // The slot is emptied before any callback is posted, so a closed handler can already show the
    // next ad.
    std::shared_ptr<AdObject> ad = std::move(shown_);
    shown_.reset();
    if (!ad) return;
    ad->state_ = AdState::Used;
    // The pause is counted from the end of the ad, and closing early starts it as well.
    if (ad->kind() != AdObject::Kind::Rewarded) last_capped_end_ = engine_.time.unscaled_time();
    bool rewarded = ad->kind() == AdObject::Kind::Rewarded || ad->kind() == AdObject::Kind::RewardedInterstitial;
    // Skip, or closing before the time is up, loses the reward, but the closing event is still
    // sent.
    bool earned = rewarded && !closed_early && settings.rewarded_choice == RewardedChoice::Finish;
    // The job owns the ad, so these events arrive even if the game has let go of it. The reward is
    // given before the closing event, so a handler for the latter can rely on it.
    post(0, [ad, earned] {
        if (ad->kind() == AdObject::Kind::RewardedInterstitial) {
            auto ri = std::static_pointer_cast<RewardedInterstitialAd>(ad);
            if (earned && ri->earned_reward_) ri->earned_reward_();
            if (ri->dismissed) ri->dismissed();
            return;
        }
        if (earned && ad->events.user_earned_reward) ad->events.user_earned_reward();
        if (ad->events.closed) ad->events.closed();
    });
}

void MobileAdsSdk::close_shown_ad() {
    if (Journal::Entry entry{engine_.journal}) entry.channel(close_channel_);
    if (!shown_) return;
    // For an ad due to end at second 25, closing at 22 is early and earns nothing, while closing
    // at 25 counts as watched.
    bool early = engine_.time.unscaled_time() < shown_until_;
    finish_shown(early);
}

std::optional<ShownAd> MobileAdsSdk::shown_ad() const {
    if (!shown_) return std::nullopt;
    // The time left is held at 0, since an ad past its end stays in shown_ until the next advance.
    return ShownAd{shown_->kind(), shown_->ad_unit_id(), std::max(0.0, shown_until_ - engine_.time.unscaled_time())};
}

std::vector<std::shared_ptr<BannerView>> MobileAdsSdk::banners() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (auto& weak : banners_)
        if (auto b = weak.lock(); b && b->state() != AdState::Released) out.push_back(b);
    return out;
}

void MobileAdsSdk::run_on_main_thread(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    main_queue_.push_back(std::move(work));
}

// Order matters here: an expired ad is finished first, so that its events are due now and go out
// in the wait below, and queued main thread work comes last, after the callbacks that may have
// added it.
void MobileAdsSdk::advance(float) {
    const double now = engine_.time.unscaled_time();
    if (shown_ && now >= shown_until_) finish_shown(false);
    {
        // Let the SDK thread deliver everything due by now, and wait until it has.
        std::unique_lock lock(mutex_);
        now_ = now;
        released_until_ = now;
        // If nothing is due the worker is left asleep. The small tolerance keeps rounding from
        // pushing a job into the next frame.
        worker_busy_ = std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.due <= now + 1e-9; });
        if (worker_busy_) {
            wake_worker_.notify_all();
            // Waiting gives up the mutex, so the worker can take jobs. A callback must not itself
            // wait for main thread work, since this thread is blocked until the callback returns.
            worker_idle_.wait(lock, [this] { return !worker_busy_; });
        }
    }
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(mutex_);
        // The queue is taken out under the lock and run without it, so work may queue more work,
        // which then waits for the next advance.
        work.swap(main_queue_);
    }
    for (auto& w : work) w();
}

void MobileAdsSdk::worker_loop() {
    std::unique_lock lock(mutex_);
    // Finds the released job with the earliest due time, and the lowest order number among equals.
    // The list is unsorted, and jobs later than released_until_ are passed over.
    auto next_due = [this] {
        auto best = jobs_.end();
        for (auto it = jobs_.begin(); it != jobs_.end(); ++it)
            if (it->due <= released_until_ + 1e-9 &&
                (best == jobs_.end() || it->due < best->due || (it->due == best->due && it->order < best->order)))
                best = it;
        return best;
    };
    for (;;) {
        // Only ever while the main thread waits for it, so callbacks never overlap a frame.
        wake_worker_.wait(lock, [&] { return stopping_ || (worker_busy_ && next_due() != jobs_.end()); });
        if (stopping_) return;
        auto it = next_due();
        // The job is moved out before unlocking because a post during the callback can make the
        // iterator invalid. The lock is dropped because post and run_on_main_thread take the same
        // mutex.
        Job job = std::move(*it);
        jobs_.erase(it);
        lock.unlock();
        job.work();
        lock.lock();
        // Searched again after each job, since the callback may have posted another that is
        // already due. The main thread is let go only when none is left.
        if (next_due() == jobs_.end()) {
            worker_busy_ = false;
            worker_idle_.notify_all();
        }
    }
}

}  // namespace wc
