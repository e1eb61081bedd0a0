/*
 * Loads, shows and pays for ads from two networks behind one controller that outlives scene
 * changes. Starting it initialises the SDK and requests the ads; a later show request raises a
 * feedback screen, waits delay_in_ADs seconds, then tries one network and falls back to the other.
 * SDK callbacks may arrive on another thread, so they go through run_on_main_thread and check
 * there that the controller still exists before touching the scene or the store. Rewards from both
 * networks end in credit(), which writes the store and shows the reward screen.
 */
#include "ads/MobileAdsController.h"

#include "ads/VireoPersonlizedADVideo.h"
#include "ads/VireoPersonlizedRewarded.h"
#include "platform/placement_net/PlacementNetwork.h"
#include "state/StoreKeys.h"


// Shared by all controllers of the class. It is filled either by Instance() or by on_awake,
// whichever comes first, and both go through keep_as_instance().
wc::ClassWide<wc::Ref<MobileAdsController>> MobileAdsController::_instance;

namespace {

// Both helpers dereference the result at once, so the engine must have been set up with these
// systems.
wc::MobileAdsSdk& sdk(wc::Engine& engine) { return *engine.system<wc::MobileAdsSdk>(); }
wc::PlacementNetwork& placement_network(wc::Engine& engine) { return *engine.system<wc::PlacementNetwork>(); }

// By name, never by number: the SDK numbers its anchors in another order.
template <class Position>
wc::AdAnchor anchor_of(Position p) {
    // A template because the two banners have separate position enumerations with the same names.
    // Custom would land in the default with BottomLeft, but both banner requests return before
    // asking for its anchor.
    switch (p) {
        case Position::Top: return wc::AdAnchor::Top;
        case Position::Bottom: return wc::AdAnchor::Bottom;
        case Position::Center: return wc::AdAnchor::Center;
        case Position::TopRight: return wc::AdAnchor::TopRight;
        case Position::TopLeft: return wc::AdAnchor::TopLeft;
        case Position::BottomRight: return wc::AdAnchor::BottomRight;
        default: return wc::AdAnchor::BottomLeft;
    }
}

wc::AdSize size_of(MobileAdsController::BannerAdType type) {
    using T = MobileAdsController::BannerAdType;
    // Types without a case of their own get the standard banner size. The rectangle banner doesn't
    // come through here; its size is fixed where it is requested.
    switch (type) {
        case T::SmartBanner: return wc::AdSize::smart_banner();
        case T::Leaderboard: return wc::AdSize::leaderboard();
        case T::IABBanner: return wc::AdSize::iab_banner();
        case T::MediumRectangle: return wc::AdSize::medium_rectangle();
        default: return wc::AdSize::banner();
    }
}

}  // namespace

// ---- Access ---------------------------------------------------------------------------------------

MobileAdsController* MobileAdsController::Instance(wc::World& world) {
    // Lets other code reach the controller before its creation hook has run: with nothing kept
    // yet, it searches the world and keeps what it finds.
    if (!*_instance) {
        if (auto* found = world.find_object_of_type<MobileAdsController>()) found->keep_as_instance();
    }
    return _instance->get();
}

// Being kept and surviving scene loads go together; a kept controller destroyed with its scene
// would take the loaded ads and pending delays with it.
void MobileAdsController::keep_as_instance() {
    _instance = this;
    engine().world.dont_destroy_on_load(&game_object());
}

// Makes sure one controller lives at a time. The first to arrive is kept, and a copy brought in by
// a later scene load removes its own object.
void MobileAdsController::on_awake() {
    if (!*_instance) {
        keep_as_instance();
        return;
    }
    if (*_instance == this) return;  // Instance() found this one before its creation hook ran
    // Deactivated first so the copy starts nothing before its destruction at the end of the frame.
    engine().log.debug("MobileAdsController: a controller already lives, removing " + game_object().name());
    game_object().set_active(false);
    engine().world.destroy(&game_object());
}

// Counts calls by name and logs the running total, so a second ShowBanner logs
// "MobileAdsController.ShowBanner [2]". The show steps use it too, after their readiness checks,
// so those totals count attempts that got past them.
void MobileAdsController::note_call(const std::string& entry_point) {
    int count = ++calls_[entry_point];
    engine().log.debug("MobileAdsController." + entry_point + " [" + std::to_string(count) + "]");
}

// ---- Initialisation -------------------------------------------------------------------------------

void MobileAdsController::on_start() {
    // Runs its body once, and only for the kept controller, so a copy waiting for its destruction
    // can't initialise the SDK again.
    if (sdk_started_ || *_instance != this) return;
    sdk_started_ = true;
    sdk(engine()).set_ios_pause_on_background(true);
    sdk(engine()).set_request_configuration({std::nullopt, {"SIMULATOR", "2077EF9A63D2B398840261C8221A0C9B"}});
    // The callbacks hold a Ref and not a bare this, so they can tell when the controller has gone
    // in the meantime.
    wc::Ref<MobileAdsController> self = this;
    wc::MobileAdsSdk* ads = &sdk(engine());
    ads->initialize([self, ads] {
        // Reported on the SDK's thread: the banners are made on the main thread.
        ads->run_on_main_thread([self] {
            // Tested on the main thread, right before use, because the controller may be destroyed
            // between the SDK's report and this call.
            if (!self) return;
            self->RequestBannerAd();
            self->RequestBannerAdRectangle();
            // The rectangle is loaded ahead but kept out of sight until ShowRecBanner asks for it.
            if (self->bannerViewRec) self->bannerViewRec->hide();
        });
    });
    // The full-screen ads are requested straight away, without waiting for the initialisation
    // callback above.
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
    RequestAndLoadRewardedInterstitialAd();
}

// ---- Settings, requests, gate, feedback, rewards --------------------------------------------------

std::string MobileAdsController::ad_unit_id(AdKind kind) const {
    const wc::Platform platform = engine().device.platform;
    const int k = int(kind);
    // Row 0 holds the live ids and row 1 the test ids, since Test is used as the index. The
    // columns must follow the numbering of AdKind; a new kind needs a new column in both tables.
    const std::string* android[2][4] = {
        {&Andriod_Banner_ID, &Andriod_Intertisial_ID, &Andriod_Rewarded_ID, &Andriod_Rewarded_Int_ID},
        {&Test_Andriod_Banner_ID, &Test_Andriod_Intertisial_ID, &Test_Andriod_Rewarded_ID, &Test_Andriod_Rewarded_Int_ID}};
    const std::string* ios[2][4] = {
        {&IOS_Banner_ID, &IOS_Intertisial_ID, &IOS_Rewarded_ID, &IOS_Rewarded_Int_ID},
        {&Test_IOS_Banner_ID, &Test_IOS_Intertisial_ID, &Test_IOS_Rewarded_ID, &Test_IOS_Rewarded_Int_ID}};
    if (platform == wc::Platform::Android) return *android[Test][k];
    if (platform == wc::Platform::Ios) return *ios[Test][k];
    return "";
}

// Every load in this class uses a request built here, so a change to the keywords or extras
// reaches banners and full-screen ads alike.
wc::AdRequest MobileAdsController::CreateAdRequest() const {
    wc::AdRequest request;
    request.test_devices = {"SIMULATOR", "6446735691ECBBAE4842683267ECDBCA"};
    request.keywords = {"vireo-mobileads-sample"};
    request.child_directed = false;
    request.extras["color_bg"] = "9B30FF";
    return request;
}

// Closed when the no-ads key holds exactly 1 or the network is out of reach. Interstitials and
// rewarded interstitials ask it; rewarded videos check the network alone, so a player who bought
// off the ads can still watch one for its reward.
bool MobileAdsController::ad_gate_open() const {
    return engine().prefs.get(keys::kNoAds) != 1 && engine().device.network_reachable;
}

// screen is the prefab to copy and live_copy the controller's reference to the copy on show. A
// screen that was never assigned is skipped without an error.
void MobileAdsController::show_feedback(const wc::Ref<wc::GameObject>& screen, wc::Ref<wc::GameObject>& live_copy) {
    if (live_copy || !screen) return;  // at most one live copy of each screen
    live_copy = engine().world.instantiate(*screen);
}

// The one place where rewards reach the store. The three amounts are added to what is there, so
// callers pass increases, not totals, and 0 leaves a value as it was.
void MobileAdsController::credit(int reward, int coins, int score) {
    wc::Prefs& prefs = engine().prefs;
    prefs.add(keys::kRewards, reward);
    prefs.add(keys::kCoins, coins);
    prefs.add(keys::kScore, score);
    // Asked for after the three additions, so the commit it concerns includes the whole payment.
    prefs.wait_at_next_commit();
    show_feedback(rewardgivenob, obrewardgiven);
}

// Pays for a video of the placement network. The mobile SDK's rewarded ad calls
// credit_rewarded_video directly, so this count covers calls to this entry point alone.
void MobileAdsController::GivenRewardVireo() {
    note_call("GivenRewardVireo");
    credit_rewarded_video();
}

// A rewarded video watched to its end pays the same from either network.
void MobileAdsController::credit_rewarded_video() { credit(rewardValue, 50, 0); }

// Pays a fixed 50 coins and 10 score and nothing to the rewards key. The argument is ignored.
void MobileAdsController::OnRewardVideoCompleted(int) {
    note_call("OnRewardVideoCompleted");
    credit(0, 50, 10);
}

// The SDK reports on its own thread; the scene's listeners run game code, so each relay hands its
// event to the main thread before raising it.
void MobileAdsController::attach_relays(wc::AdEvents& events, bool banner_or_interstitial) {
    // Must run before the ad is loaded, or an early event would find no handler.
    wc::Ref<MobileAdsController> self = this;
    wc::MobileAdsSdk* ads = &sdk(engine());
    // Takes a pointer to a member event and returns the handler for it, so one lambda serves every
    // event. The event is looked up through self at the moment it is raised, not copied when the
    // handler is made.
    auto relay = [self, ads](wc::BoundEvent MobileAdsController::*event) {
        return [self, ads, event] {
            ads->run_on_main_thread([self, event] {
                if (self) ((*self).*event).invoke(self->engine());
            });
        };
    };
    auto relay_error = [relay](wc::BoundEvent MobileAdsController::*event) {
        // The SDK's error text is dropped here; the scene's listeners learn that a failure
        // happened, not why.
        return [raise = relay(event)](const std::string&) { raise(); };
    };
    events.loaded = relay(&MobileAdsController::OnAdLoadedEvent);
    events.failed_to_load = relay_error(&MobileAdsController::OnAdFailedToLoadEvent);
    events.opening = relay(&MobileAdsController::OnAdOpeningEvent);
    events.closed = relay(&MobileAdsController::OnAdClosedEvent);
    // The two groups differ in what they report: banners and interstitials can send the player out
    // of the app, while a rewarded ad can fail to show or earn a reward.
    if (banner_or_interstitial) {
        events.leaving_application = relay(&MobileAdsController::OnAdLeavingApplicationEvent);
    } else {
        events.failed_to_show = relay_error(&MobileAdsController::OnAdFailedToShowEvent);
        events.user_earned_reward = relay(&MobileAdsController::OnUserEarnedRewardEvent);
    }
}

// ---- Banners ----------------------------------------------------------------------------------------

std::shared_ptr<wc::BannerView> MobileAdsController::make_banner(wc::AdSize size, wc::AdAnchor anchor) {
    auto banner = sdk(engine()).create_banner(ad_unit_id(AdKind::Banner), size, anchor);
    attach_relays(banner->events, true);
    banner->load(CreateAdRequest());
    return banner;
}

// Replaces the current banner. The old one is destroyed first so that two never share the screen.
void MobileAdsController::RequestBannerAd() {
    note_call("RequestBannerAd");
    if (bannerView) bannerView->destroy();
    if (BannerPosition == BannerAdPosition::Custom) return;  // no banner is made; the field keeps the old one
    bannerView = make_banner(size_of(BannerType), anchor_of(BannerPosition));
}

// Works like RequestBannerAd, but with its own position setting and a fixed size.
void MobileAdsController::RequestBannerAdRectangle() {
    note_call("RequestBannerAdRectangle");
    if (bannerViewRec) bannerViewRec->destroy();
    if (BannerPositionRec == BannerAdPositionRec::Custom) return;
    bannerViewRec = make_banner(wc::AdSize::medium_rectangle(), anchor_of(BannerPositionRec));
}

// Looks at the purchase flag alone and not at the network, as the banner was loaded earlier.
// Without a banner it does nothing.
void MobileAdsController::ShowBanner() {
    note_call("ShowBanner");
    if (engine().prefs.get(keys::kNoAds) == 1) return;
    if (bannerView) bannerView->show();
}

void MobileAdsController::HideBannerAd() {
    note_call("HideBannerAd");
    if (bannerView) bannerView->hide();
}

void MobileAdsController::DestroyBannerAd() {
    note_call("DestroyBannerAd");
    if (bannerView) bannerView->destroy();
}

// Shows the rectangle after the usual delay. The purchase flag is read here, before the wait
// begins.
void MobileAdsController::ShowRecBanner() {
    note_call("ShowRecBanner");
    if (engine().prefs.get(keys::kNoAds) == 1 || !bannerViewRec) return;
    start_sequence(show_rec_banner_after_delay());
}

// A hide asked for during the wait (the player moved on) calls the show off; the purchase flag is
// not looked at again.
wc::Sequence MobileAdsController::show_rec_banner_after_delay() {
    // The ticket is remembered before the wait and compared after it. If it was 3 and
    // HideRecBannerAd raised it to 4 in between, the show is dropped; the banner is tested again
    // too, as it may have changed during the wait.
    int ticket = rec_banner_ticket_;
    co_await wc::wait_seconds(delay_in_ADs);
    if (bannerViewRec && ticket == rec_banner_ticket_) bannerViewRec->show();
}

void MobileAdsController::HideRecBannerAd() {
    note_call("HideRecBannerAd");
    // Raised even when there is no banner yet, so a show already waiting is called off in any
    // case.
    ++rec_banner_ticket_;
    if (bannerViewRec) bannerViewRec->hide();
}

// Hides the rectangle without raising the ticket, so a show that is still waiting goes ahead
// afterwards. Use HideRecBannerAd to cancel that as well.
void MobileAdsController::hide_rec_banner_under_loading_screen() {
    if (bannerViewRec) bannerViewRec->hide();
}

void MobileAdsController::DestroyRecBannerAd() {
    note_call("DestroyRecBannerAd");
    if (bannerViewRec) bannerViewRec->destroy();
}

// ---- Loading the full-screen ads ------------------------------------------------------------------

void MobileAdsController::RequestAndLoadInterstitialAd() {
    note_call("RequestAndLoadInterstitialAd");
    // The ad it replaces is released first; the new one can't be shown until is_loaded() says so.
    if (interstitialAd) interstitialAd->destroy();
    interstitialAd = sdk(engine()).create_interstitial(ad_unit_id(AdKind::Interstitial));
    attach_relays(interstitialAd->events, true);
    interstitialAd->load(CreateAdRequest());
}

// Assigning the new ad drops the controller's share of the old one.
void MobileAdsController::RequestAndLoadRewardedAd() {
    note_call("RequestAndLoadRewardedAd");
    rewardedAd = sdk(engine()).create_rewarded(ad_unit_id(AdKind::Rewarded));
    attach_relays(rewardedAd->events, false);
    // Earned on the SDK's thread: the scene's listeners hear of it first, then the store is paid on
    // the main thread.
    wc::Ref<MobileAdsController> self = this;
    wc::MobileAdsSdk* ads = &sdk(engine());
    // Wraps the relay that attach_relays has just installed. The capture copies the old handler
    // before the assignment replaces it, so this must come after attach_relays; the other way
    // round, the relay would overwrite the payment.
    rewardedAd->events.user_earned_reward = [self, ads, raise = rewardedAd->events.user_earned_reward] {
        raise();
        ads->run_on_main_thread([self] {
            if (self) self->credit_rewarded_video();
        });
    };
    rewardedAd->load(CreateAdRequest());
}

// Unlike the other kinds, this ad is handed over by the callback once it has loaded, so the field
// being set already means there is an ad to show.
void MobileAdsController::RequestAndLoadRewardedInterstitialAd() {
    note_call("RequestAndLoadRewardedInterstitialAd");
    wc::Ref<MobileAdsController> self = this;
    wc::MobileAdsSdk* ads = &sdk(engine());
    auto reload = [self, ads] {
        ads->run_on_main_thread([self] {
            if (!self) return;
            self->RequestAndLoadRewardedInterstitialAd();
            self->rewardedInterstitialAd = nullptr;
        });
    };
    ads->load_rewarded_interstitial(ad_unit_id(AdKind::RewardedInterstitial), CreateAdRequest(),
                                    [self, ads, reload](std::shared_ptr<wc::RewardedInterstitialAd> ad, std::string error) {
                                        // A failed load leaves the field untouched, and
                                        // ShowRewardedInterstitialAd then falls back to a
                                        // placement interstitial.
                                        if (!error.empty() || !ad) return;  // no retry
                                        // The handlers stored in the ad capture self and the SDK
                                        // but not the ad; capturing its shared pointer would make
                                        // the ad own itself and never be freed.
                                        ad->presented = [self, ads] {
                                            ads->run_on_main_thread([self] {
                                                if (self) self->RequestAndLoadRewardedInterstitialAd();
                                            });
                                        };
                                        ad->dismissed = reload;
                                        ad->failed_to_present = [reload](const std::string&) { reload(); };
                                        // The handlers are set before the ad is passed on, so it
                                        // is complete by the time it can be shown. The capture
                                        // keeps it alive until the main thread stores it.
                                        ads->run_on_main_thread([self, ad] {
                                            if (self) self->rewardedInterstitialAd = ad;
                                        });
                                    });
}

void MobileAdsController::DestroyInterstitialAd() {
    note_call("DestroyInterstitialAd");
    if (interstitialAd) interstitialAd->destroy();
}

// ---- Showing them -------------------------------------------------------------------------------------

bool MobileAdsController::show_mobile_interstitial() {
    if (!interstitialAd || !interstitialAd->is_loaded()) return false;
    note_call("show interstitial");
    interstitialAd->show();
    return true;
}

// The counterpart of show_mobile_interstitial; false means the placement network isn't ready.
bool MobileAdsController::show_placement_interstitial() {
    if (!placement_network(engine()).is_ready()) return false;
    note_call("show placement interstitial");
    if (auto* video = engine().world.find_object_of_type<VireoPersonlizedADVideo>()) video->ShowInterstitialAd();
    return true;
}

// Common path of both interstitial entry points, which differ in the network tried first. With the
// gate closed the call is still counted, but no loading screen appears.
void MobileAdsController::show_interstitial_request(Network first, const char* entry_point) {
    note_call(entry_point);
    if (!ad_gate_open()) return;
    show_feedback(AdloadingScreen, ob);
    start_sequence(show_interstitial_after_delay(first));
}

// Readiness is checked after the wait, so an ad that finishes loading during the delay can still
// be shown. The gate is not asked again.
wc::Sequence MobileAdsController::show_interstitial_after_delay(Network first) {
    co_await wc::wait_seconds(delay_in_ADs);
    if (first == Network::MobileAds) {
        if (!show_mobile_interstitial()) show_placement_interstitial();
    } else {
        if (!show_placement_interstitial()) show_mobile_interstitial();
    }
}

void MobileAdsController::ShowInterstitialAd_MobileAdPriority() {
    show_interstitial_request(Network::MobileAds, "ShowInterstitialAd_MobileAdPriority");
}

void MobileAdsController::ShowInterstitialAd_VireoAdPriority() {
    show_interstitial_request(Network::Placement, "ShowInterstitialAd_VireoAdPriority");
}

// Without a network the player is told so at once and no delay starts. Interstitials stay silent
// in that case, but here the player asked for the video.
void MobileAdsController::show_rewarded_request(Network first, const char* entry_point) {
    note_call(entry_point);
    if (!engine().device.network_reachable) {
        show_feedback(nointernetconnect, obnointernet);
        return;
    }
    show_feedback(AdloadingScreen, ob);
    start_sequence(show_rewarded_after_delay(first));
}

wc::Sequence MobileAdsController::show_rewarded_after_delay(Network first) {
    co_await wc::wait_seconds(delay_in_ADs);
    // Asks about the placement that will be shown, not the network's default one.
    auto placement = [this] {
        auto* rewarded = engine().world.find_object_of_type<VireoPersonlizedRewarded>();
        if (!rewarded || !placement_network(engine()).is_content_ready(rewarded->placementId)) return false;
        note_call("show placement rewarded");
        rewarded->ShowAd();
        return true;
    };
    auto mobile = [this] {
        if (!rewardedAd || !rewardedAd->is_loaded()) return false;
        note_call("show rewarded");
        rewardedAd->show();
        return true;
    };
    // The || stops at the first success, so the second network is tried only when the first had
    // nothing and two videos never start together. If both return false, the player sees the
    // no-video screen.
    bool shown = first == Network::Placement ? placement() || mobile() : mobile() || placement();
    if (!shown) show_feedback(novideoload, obnovideo);
}

void MobileAdsController::ShowRewardedAd_VireoAdPriority() {
    show_rewarded_request(Network::Placement, "ShowRewardedAd_VireoAdPriority");
}

void MobileAdsController::ShowRewardedAd_MobileAdPriority() {
    show_rewarded_request(Network::MobileAds, "ShowRewardedAd_MobileAdPriority");
}

// Goes through the same gate as the interstitials, although it can pay a reward.
void MobileAdsController::ShowRewardedInterstitialAd() {
    note_call("ShowRewardedInterstitialAd");
    if (!ad_gate_open()) return;
    show_feedback(reward_intob, obreward_int);
    start_sequence(show_rewarded_interstitial_after_delay());
}

wc::Sequence MobileAdsController::show_rewarded_interstitial_after_delay() {
    co_await wc::wait_seconds(delay_in_ADs);
    // Tested after the wait, because the ad is stored and cleared by callbacks that may run
    // meanwhile.
    if (rewardedInterstitialAd) {
        note_call("show rewarded interstitial");
        wc::Ref<MobileAdsController> self = this;
        wc::MobileAdsSdk* ads = &sdk(engine());
        // The SDK calls this when the reward is earned, not when the ad opens, so closing it early
        // pays nothing.
        rewardedInterstitialAd->show([self, ads] {
            // Earned on the SDK's thread: the store is written on the main thread.
            ads->run_on_main_thread([self] {
                // Pays rewardValue and 10 coins, against 50 coins for a full rewarded video.
                if (self) self->credit(self->rewardValue, 10, 0);
            });
        });
    } else {
        show_placement_interstitial();  // a plain interstitial, which pays nothing
    }
}

// The strings are the names that content, scenarios and dumps use, and they are separate from the
// C++ names. A member may be renamed in code, but its string must keep its spelling or whatever
// refers to it no longer finds it.
WC_REGISTER(MobileAdsController, wc::Behaviour, "MobileAdsController") {
    using M = MobileAdsController;
    c.field("Test", &M::Test);
    c.field("Andriod_Banner_ID", &M::Andriod_Banner_ID);
    c.field("Andriod_Intertisial_ID", &M::Andriod_Intertisial_ID);
    c.field("Andriod_Rewarded_ID", &M::Andriod_Rewarded_ID);
    c.field("Andriod_Rewarded_Int_ID", &M::Andriod_Rewarded_Int_ID);
    c.field("Andriod_VireoAD_ID", &M::Andriod_VireoAD_ID);
    c.field("IOS_Banner_ID", &M::IOS_Banner_ID);
    c.field("IOS_Intertisial_ID", &M::IOS_Intertisial_ID);
    c.field("IOS_Rewarded_ID", &M::IOS_Rewarded_ID);
    c.field("IOS_Rewarded_Int_ID", &M::IOS_Rewarded_Int_ID);
    c.field("IOS_VireoAD_ID", &M::IOS_VireoAD_ID);
    c.field("Test_Andriod_Banner_ID", &M::Test_Andriod_Banner_ID);
    c.field("Test_Andriod_Intertisial_ID", &M::Test_Andriod_Intertisial_ID);
    c.field("Test_Andriod_Rewarded_ID", &M::Test_Andriod_Rewarded_ID);
    c.field("Test_Andriod_Rewarded_Int_ID", &M::Test_Andriod_Rewarded_Int_ID);
    c.field("Test_Andriod_VireoAD_ID", &M::Test_Andriod_VireoAD_ID);
    c.field("Test_IOS_Banner_ID", &M::Test_IOS_Banner_ID);
    c.field("Test_IOS_Intertisial_ID", &M::Test_IOS_Intertisial_ID);
    c.field("Test_IOS_Rewarded_ID", &M::Test_IOS_Rewarded_ID);
    c.field("Test_IOS_Rewarded_Int_ID", &M::Test_IOS_Rewarded_Int_ID);
    c.field("Test_IOS_VireoAD_ID", &M::Test_IOS_VireoAD_ID);
    c.field("BannerType", &M::BannerType);
    c.field("BannerPosition", &M::BannerPosition);
    c.field("BannerPositionRec", &M::BannerPositionRec);
    c.field("OnAdLoadedEvent", &M::OnAdLoadedEvent);
    c.field("OnAdFailedToLoadEvent", &M::OnAdFailedToLoadEvent);
    c.field("OnAdOpeningEvent", &M::OnAdOpeningEvent);
    c.field("OnAdFailedToShowEvent", &M::OnAdFailedToShowEvent);
    c.field("OnUserEarnedRewardEvent", &M::OnUserEarnedRewardEvent);
    c.field("OnAdClosedEvent", &M::OnAdClosedEvent);
    c.field("OnAdLeavingApplicationEvent", &M::OnAdLeavingApplicationEvent);
    c.field("rewardValue", &M::rewardValue);
    c.field("AdloadingScreen", &M::AdloadingScreen);
    c.field("nointernetconnect", &M::nointernetconnect);
    c.field("novideoload", &M::novideoload);
    c.field("rewardgivenob", &M::rewardgivenob);
    c.field("reward_intob", &M::reward_intob);
    c.field("ob", &M::ob);
    c.field("obnointernet", &M::obnointernet);
    c.field("obnovideo", &M::obnovideo);
    c.field("obrewardgiven", &M::obrewardgiven);
    c.field("obreward_int", &M::obreward_int);
    c.field("delay_in_ADs", &M::delay_in_ADs);
    c.field("_instance", &M::_instance);
    // What the ad objects are doing, for scenarios and dumps.
    c.readonly("bannerVisible", [](const M& m) { return m.bannerView && m.bannerView->visible(); });
    c.readonly("bannerRecVisible", [](const M& m) { return m.bannerViewRec && m.bannerViewRec->visible(); });
    // Reports (0, 0) when there is no banner, so a reader can tell a missing banner from a small
    // one.
    c.readonly("bannerSize", [](const M& m) {
        return m.bannerView ? wc::Vec2(m.bannerView->size().width, m.bannerView->size().height) : wc::Vec2(0);
    });
    c.readonly("bannerRecSize", [](const M& m) {
        return m.bannerViewRec ? wc::Vec2(m.bannerViewRec->size().width, m.bannerViewRec->size().height) : wc::Vec2(0);
    });
    // The ids in force now, in the order banner, interstitial, rewarded, rewarded interstitial;
    // switching Test or the platform changes what is read.
    c.readonly("adUnitIds", [](const M& m) {
        return std::vector<std::string>{m.ad_unit_id(M::AdKind::Banner), m.ad_unit_id(M::AdKind::Interstitial),
                                        m.ad_unit_id(M::AdKind::Rewarded), m.ad_unit_id(M::AdKind::RewardedInterstitial)};
    });
    c.readonly("interstitialLoaded", [](const M& m) { return m.interstitialAd && m.interstitialAd->is_loaded(); });
    c.readonly("rewardedLoaded", [](const M& m) { return m.rewardedAd && m.rewardedAd->is_loaded(); });
    c.readonly("rewardedInterstitialPresent", [](const M& m) { return m.rewardedInterstitialAd != nullptr; });
    c.readonly("shownAd", [](const M& m) {
        auto shown = sdk(m.engine()).shown_ad();
        auto placement = placement_network(m.engine()).shown();
        // A placement takes precedence over an SDK ad when both are on show. The result is
        // "placement:" with its id, an SDK kind, or an empty string for none.
        if (placement) return "placement:" + placement->placement_id;
        if (!shown) return std::string();
        // Indexed by the SDK's number for the kind, so the names must stay in the SDK's order.
        const char* kinds[] = {"banner", "interstitial", "rewarded", "rewarded_interstitial"};
        return std::string(kinds[int(shown->kind)]);
    });
    // Methods that can be called by name. hide_rec_banner_under_loading_screen is not among them,
    // so it is reached from C++ only.
    c.method("HideRecBannerAd", &M::HideRecBannerAd);
    c.method("ShowRecBanner", &M::ShowRecBanner);
    c.method("RequestBannerAd", &M::RequestBannerAd);
    c.method("RequestBannerAdRectangle", &M::RequestBannerAdRectangle);
    c.method("ShowBanner", &M::ShowBanner);
    c.method("HideBannerAd", &M::HideBannerAd);
    c.method("DestroyBannerAd", &M::DestroyBannerAd);
    c.method("DestroyRecBannerAd", &M::DestroyRecBannerAd);
    c.method("ShowInterstitialAd_MobileAdPriority", &M::ShowInterstitialAd_MobileAdPriority);
    c.method("ShowInterstitialAd_VireoAdPriority", &M::ShowInterstitialAd_VireoAdPriority);
    c.method("ShowRewardedInterstitialAd", &M::ShowRewardedInterstitialAd);
    c.method("ShowRewardedAd_VireoAdPriority", &M::ShowRewardedAd_VireoAdPriority);
    c.method("ShowRewardedAd_MobileAdPriority", &M::ShowRewardedAd_MobileAdPriority);
    c.method("RequestAndLoadInterstitialAd", &M::RequestAndLoadInterstitialAd);
    c.method("RequestAndLoadRewardedAd", &M::RequestAndLoadRewardedAd);
    c.method("RequestAndLoadRewardedInterstitialAd", &M::RequestAndLoadRewardedInterstitialAd);
    c.method("DestroyInterstitialAd", &M::DestroyInterstitialAd);
    c.method("GivenRewardVireo", &M::GivenRewardVireo);
    c.method("OnRewardVideoCompleted", &M::OnRewardVideoCompleted);
}
