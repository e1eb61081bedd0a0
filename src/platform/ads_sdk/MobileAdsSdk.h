#pragma once
// The simulated mobile ad SDK: initialisation, banner views, interstitial, rewarded and
// rewarded-interstitial ads, ad requests and a main-thread queue.
//
// Like a real SDK it answers from a thread of its own after a latency. To keep headless runs
// repeatable, time is the engine's real time and the SDK thread works in step with the frames:
// each frame the main thread lets it deliver what is due and waits until it has.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_sdk/AdSettings.h"
#include "platform/core/Journal.h"
#include "platform/core/System.h"

namespace wc {

class Engine;

// The SDK's own anchor numbering, which is not the game's.
enum class AdAnchor { TopLeft, Top, TopRight, Center, BottomLeft, Bottom, BottomRight };

struct AdSize {
    int width = 320;
    int height = 50;
    bool smart = false;  // full screen width, height chosen by the SDK
    static AdSize banner() { return {320, 50, false}; }
    static AdSize smart_banner() { return {0, 50, true}; }
    static AdSize leaderboard() { return {728, 90, false}; }
    static AdSize iab_banner() { return {468, 60, false}; }
    static AdSize medium_rectangle() { return {300, 250, false}; }
};

struct AdRequest {
    std::vector<std::string> test_devices;
    std::vector<std::string> keywords;
    bool child_directed = false;
    std::map<std::string, std::string> extras;
};

struct RequestConfiguration {
    std::optional<bool> child_directed;  // unset: unspecified
    std::vector<std::string> test_device_ids;
};

class MobileAdsSdk;

// The events an ad object reports; each runs on the SDK thread.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failed_to_load;
    std::function<void()> opening;
    std::function<void(const std::string& error)> failed_to_show;
    std::function<void()> closed;
    std::function<void()> user_earned_reward;
    std::function<void()> leaving_application;
};

enum class AdState { Empty, Loading, Loaded, Failed, Shown, Used, Released };

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    enum class Kind { Banner, Interstitial, Rewarded, RewardedInterstitial };
    AdObject(MobileAdsSdk& sdk, Kind kind, std::string ad_unit_id)
        : sdk_(sdk), kind_(kind), ad_unit_id_(std::move(ad_unit_id)) {}
    virtual ~AdObject() = default;

    Kind kind() const { return kind_; }
    const std::string& ad_unit_id() const { return ad_unit_id_; }
    AdState state() const { return state_; }
    bool is_loaded() const { return state_ == AdState::Loaded; }
    const AdRequest& last_request() const { return request_; }
    // Set these before load(); they are called on the SDK thread.
    AdEvents events;

    void load(const AdRequest& request);
    void destroy();

protected:
    friend class MobileAdsSdk;
    MobileAdsSdk& sdk_;
    Kind kind_;
    std::string ad_unit_id_;
    std::atomic<AdState> state_{AdState::Empty};
    AdRequest request_;
};

class BannerView : public AdObject {
public:
    BannerView(MobileAdsSdk& sdk, std::string id, AdSize size, AdAnchor anchor)
        : AdObject(sdk, Kind::Banner, std::move(id)), size_(size), anchor_(anchor) {}
    AdSize size() const { return size_; }
    AdAnchor anchor() const { return anchor_; }
    void show() { hidden_ = false; }
    void hide() { hidden_ = true; }
    bool hidden() const { return hidden_; }
    // On screen: loaded, not hidden and not released.
    bool visible() const { return state_ == AdState::Loaded && !hidden_; }
    // Where it sits on a screen of `width` x `height` pixels (origin top-left). Sizes are in the
    // SDK's device-independent units, of which a phone screen is about 640 tall.
    struct ScreenBox {
        float x0, y0, x1, y1;
    };
    ScreenBox screen_box(int width, int height) const;

private:
    AdSize size_;
    AdAnchor anchor_;
    std::atomic<bool> hidden_{false};
};

class FullScreenAd : public AdObject {
public:
    using AdObject::AdObject;
    void show();
};

using InterstitialAd = FullScreenAd;
using RewardedAd = FullScreenAd;

class RewardedInterstitialAd : public AdObject {
public:
    RewardedInterstitialAd(MobileAdsSdk& sdk, std::string id) : AdObject(sdk, Kind::RewardedInterstitial, std::move(id)) {}
    // Handlers for full-screen content, called on the SDK thread.
    std::function<void()> presented;
    std::function<void()> dismissed;
    std::function<void(const std::string& error)> failed_to_present;
    void show(std::function<void()> earned_reward);

private:
    friend class MobileAdsSdk;
    std::function<void()> earned_reward_;
};

// A full-screen ad on screen, for the front end to draw and close.
struct ShownAd {
    AdObject::Kind kind;
    std::string ad_unit_id;
    double seconds_left;
};

class MobileAdsSdk : public System {
public:
    explicit MobileAdsSdk(Engine& engine);
    ~MobileAdsSdk() override;

    AdSettings settings;

    void set_ios_pause_on_background(bool pause) { ios_pause_on_background_ = pause; }
    void set_request_configuration(RequestConfiguration config) { request_configuration_ = std::move(config); }
    const RequestConfiguration& request_configuration() const { return request_configuration_; }
    // The callback runs on the SDK thread once initialisation is complete.
    void initialize(std::function<void()> on_complete);
    bool initialized() const { return initialized_; }

    std::shared_ptr<BannerView> create_banner(const std::string& ad_unit_id, AdSize size, AdAnchor anchor);
    std::shared_ptr<FullScreenAd> create_interstitial(const std::string& ad_unit_id);
    std::shared_ptr<FullScreenAd> create_rewarded(const std::string& ad_unit_id);
    // The completion runs on the SDK thread with the ad, or with none and an error text.
    void load_rewarded_interstitial(const std::string& ad_unit_id, const AdRequest& request,
                                    std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::string)> done);

    // Work handed back to the main thread; runs in the frame's animation step.
    void run_on_main_thread(std::function<void()> work);

    // The front end's view.
    std::vector<std::shared_ptr<BannerView>> banners() const;
    std::optional<ShownAd> shown_ad() const;
    void close_shown_ad();  // the player closed it (or the countdown of a rewarded one ran out)

    // How many requests went out, for tests and the bot.
    int requests_sent() const { return requests_sent_; }

    void advance(float dt) override;
    bool holds_screen() const override { return shown_ != nullptr; }

private:
    friend class AdObject;
    friend class FullScreenAd;
    friend class RewardedInterstitialAd;
    struct Job {
        double due;
        uint64_t order;
        std::function<void()> work;  // runs on the SDK thread
    };

    void post(double delay, std::function<void()> work);
    enum class Outcome { Filled, NoFill, Error };
    Outcome roll_outcome();
    void begin_load(AdObject& ad, const AdRequest& request);
    void present(AdObject& ad);
    void finish_shown(bool closed_early);
    // A full-screen ad of this kind would come sooner after the last one than the frequency cap allows.
    bool capped(AdObject::Kind kind) const;
    void worker_loop();

    Engine& engine_;
    Journal::Channel close_channel_;  // the player's close, for replays
    bool ios_pause_on_background_ = false;
    RequestConfiguration request_configuration_;
    std::atomic<bool> initialized_{false};
    int requests_sent_ = 0;
    std::mt19937_64 random_;

    mutable std::mutex mutex_;
    std::condition_variable wake_worker_;
    std::condition_variable worker_idle_;
    std::vector<Job> jobs_;  // guarded by mutex_
    uint64_t next_order_ = 0;
    double released_until_ = -1;  // the worker may run jobs due up to this time
    bool worker_busy_ = false;
    bool stopping_ = false;
    std::vector<std::function<void()>> main_queue_;  // guarded by mutex_
    std::thread worker_;

    std::vector<std::weak_ptr<BannerView>> banners_;
    std::shared_ptr<AdObject> shown_;
    double shown_until_ = 0;
    double last_capped_end_ = -1e300;  // when the last paced full-screen ad left the screen
    double now_ = 0;                   // engine real time of the frame, guarded by mutex_
    std::thread::id main_thread_;
};

}  // namespace wc
