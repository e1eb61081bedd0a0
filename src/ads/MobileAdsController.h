#pragma once
// The one long-lived ad controller, in front of the mobile ad SDK with the placement ad network
// as fallback. Every scene may carry a copy; the first one created in a run survives scene loads
// and any later copy removes itself. Callers reach it through Instance(); every entry point returns
// at once and may be called at any time, also before any ad has loaded.
#include <map>
#include <memory>
#include <string>

#include "platform/ads_sdk/MobileAdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/BoundEvent.h"

class MobileAdsController : public wc::Behaviour {
    WC_CLASS(MobileAdsController)

    enum class BannerAdType { Banner, SmartBanner, Leaderboard, IABBanner, MediumRectangle };
    enum class BannerAdPosition { Top, Bottom, Center, TopRight, TopLeft, BottomRight, BottomLeft, Custom };
    enum class BannerAdPositionRec { Top, Bottom, Center, TopRight, TopLeft, BottomRight, BottomLeft, Custom };
    enum class AdKind { Banner, Interstitial, Rewarded, RewardedInterstitial };

    bool Test = true;
    std::string Andriod_Banner_ID;
    std::string Andriod_Intertisial_ID;
    std::string Andriod_Rewarded_ID;
    std::string Andriod_Rewarded_Int_ID;
    std::string Andriod_VireoAD_ID;
    std::string IOS_Banner_ID;
    std::string IOS_Intertisial_ID;
    std::string IOS_Rewarded_ID;
    std::string IOS_Rewarded_Int_ID;
    std::string IOS_VireoAD_ID;
    // Test mode's ids: the mobile ad SDK's published test units and the placement network's test game ids.
    std::string Test_Andriod_Banner_ID = "ca-app-pub-3940256099942544/6300978111";
    std::string Test_Andriod_Intertisial_ID = "ca-app-pub-3940256099942544/1033173712";
    std::string Test_Andriod_Rewarded_ID = "ca-app-pub-3940256099942544/5224354917";
    std::string Test_Andriod_Rewarded_Int_ID = "ca-app-pub-3940256099942544/5354046379";
    std::string Test_Andriod_VireoAD_ID = "8339432";
    std::string Test_IOS_Banner_ID = "ca-app-pub-3940256099942544/2934735716";
    std::string Test_IOS_Intertisial_ID = "ca-app-pub-3940256099942544/4411468910";
    std::string Test_IOS_Rewarded_ID = "ca-app-pub-3940256099942544/1712485313";
    std::string Test_IOS_Rewarded_Int_ID = "ca-app-pub-3940256099942544/6978759866";
    std::string Test_IOS_VireoAD_ID = "3863820";
    BannerAdType BannerType = BannerAdType::Banner;
    BannerAdPosition BannerPosition = BannerAdPosition::Top;
    BannerAdPositionRec BannerPositionRec = BannerAdPositionRec::Top;

    std::shared_ptr<wc::BannerView> bannerView;
    std::shared_ptr<wc::BannerView> bannerViewRec;
    std::shared_ptr<wc::FullScreenAd> interstitialAd;
    std::shared_ptr<wc::FullScreenAd> rewardedAd;
    std::shared_ptr<wc::RewardedInterstitialAd> rewardedInterstitialAd;

    wc::BoundEvent OnAdLoadedEvent;
    wc::BoundEvent OnAdFailedToLoadEvent;
    wc::BoundEvent OnAdOpeningEvent;
    wc::BoundEvent OnAdFailedToShowEvent;
    wc::BoundEvent OnUserEarnedRewardEvent;
    wc::BoundEvent OnAdClosedEvent;
    wc::BoundEvent OnAdLeavingApplicationEvent;

    int rewardValue = 0;
    wc::Ref<wc::GameObject> AdloadingScreen, nointernetconnect, novideoload, rewardgivenob, reward_intob;
    wc::Ref<wc::GameObject> ob, obnointernet, obnovideo, obrewardgiven, obreward_int;
    float delay_in_ADs = 2;

    // The survivor, found in the world's scene on first use if none has recorded itself yet.
    // None when no scene object carries a controller; callers then skip their ad.
    static MobileAdsController* Instance(wc::World& world);
    static wc::ClassWide<wc::Ref<MobileAdsController>> _instance;

    void on_awake() override;
    void on_start() override;

    // Banners.
    void RequestBannerAd();
    void RequestBannerAdRectangle();
    void ShowBanner();
    void HideBannerAd();
    void DestroyBannerAd();
    void ShowRecBanner();
    void HideRecBannerAd();
    // Hides the rectangle banner for as long as a loading screen covers the screen; a show that
    // waits goes ahead, unlike with HideRecBannerAd.
    void hide_rec_banner_under_loading_screen();
    void DestroyRecBannerAd();

    // Full-screen ads.
    void ShowInterstitialAd_MobileAdPriority();
    void ShowInterstitialAd_VireoAdPriority();
    void ShowRewardedInterstitialAd();
    void ShowRewardedAd_VireoAdPriority();
    void ShowRewardedAd_MobileAdPriority();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void DestroyInterstitialAd();

    // Rewards.
    void GivenRewardVireo();
    void OnRewardVideoCompleted(int rewardgiven);

    // The ad-unit id for a kind of ad: the published test ids in test mode, else the settings; empty
    // on a platform that is neither Android nor iOS.
    std::string ad_unit_id(AdKind kind) const;
    wc::AdRequest CreateAdRequest() const;
    // False when "NoAdsPurchase" is 1 or there is no network.
    bool ad_gate_open() const;

private:
    enum class Network { MobileAds, Placement };
    wc::Sequence show_rec_banner_after_delay();
    wc::Sequence show_interstitial_after_delay(Network first);
    wc::Sequence show_rewarded_after_delay(Network first);
    wc::Sequence show_rewarded_interstitial_after_delay();
    void show_rewarded_request(Network first, const char* entry_point);
    void show_interstitial_request(Network first, const char* entry_point);
    bool show_mobile_interstitial();
    bool show_placement_interstitial();
    void show_feedback(const wc::Ref<wc::GameObject>& screen, wc::Ref<wc::GameObject>& live_copy);
    void credit(int reward, int coins, int score);
    void credit_rewarded_video();
    void attach_relays(wc::AdEvents& events, bool banner_or_interstitial);
    std::shared_ptr<wc::BannerView> make_banner(wc::AdSize size, wc::AdAnchor anchor);
    // Writes "MobileAdsController.NAME [k]" to the debug log, k counting this controller's calls of NAME.
    void note_call(const std::string& entry_point);
    void keep_as_instance();

    bool sdk_started_ = false;
    int rec_banner_ticket_ = 0;  // a waiting show of the rectangle banner goes ahead only while unchanged
    std::map<std::string, int> calls_;
};
