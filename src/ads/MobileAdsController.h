#pragma once
// The one long-lived ad controller. Every scene may carry a copy; the first one created in a run
// survives scene loads and any later copy removes itself. Callers reach it through Instance().
// The entry points only note that they were called until the ad networks are wired behind them.
#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

class MobileAdsController : public wc::Behaviour {
    WC_CLASS(MobileAdsController)

    // The survivor, found in the current scene on first use if none has recorded itself yet.
    // None when no scene object carries a controller; callers then skip their ad.
    static MobileAdsController* Instance();
    static wc::Ref<MobileAdsController> _instance;

    void on_awake() override;

    void HideRecBannerAd();
    void ShowRecBanner();
    void RequestBannerAd();
    void RequestBannerAdRectangle();
    void ShowBanner();
    void HideBannerAd();
    void DestroyBannerAd();
    void DestroyRecBannerAd();

    void ShowInterstitialAd_MobileAdPriority();
    void ShowInterstitialAd_VireoAdPriority();
    void ShowRewardedInterstitialAd();
    void ShowRewardedAd_VireoAdPriority();
    void ShowRewardedAd_MobileAdPriority();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void DestroyInterstitialAd();

    void GivenRewardVireo();
    void OnRewardVideoCompleted(int rewardgiven);

private:
    // Writes "MobileAdsController.NAME [k]" to the debug log, k counting this controller's calls of NAME,
    // so scenarios can tell one call from two.
    void note_call(const std::string& entry_point);
    void keep_as_instance();

    std::map<std::string, int> calls_;
};
