#include "ads/MobileAdsController.h"

wc::Ref<MobileAdsController> MobileAdsController::_instance;

MobileAdsController* MobileAdsController::Instance() {
    if (!_instance) {
        if (auto* found = wc::engine().world.find_object_of_type<MobileAdsController>()) found->keep_as_instance();
    }
    return _instance.get();
}

void MobileAdsController::keep_as_instance() {
    _instance = this;
    wc::engine().world.dont_destroy_on_load(&game_object());
}

void MobileAdsController::on_awake() {
    if (!_instance) {
        keep_as_instance();
        return;
    }
    if (_instance == this) return;  // Instance() found this one before its creation hook ran
    // Deactivated first so the copy starts nothing before its destruction at the end of the frame.
    wc::log_debug("MobileAdsController: a controller already lives, removing " + game_object().name());
    game_object().set_active(false);
    wc::engine().world.destroy(&game_object());
}

void MobileAdsController::note_call(const std::string& entry_point) {
    int count = ++calls_[entry_point];
    wc::log_debug("MobileAdsController." + entry_point + " [" + std::to_string(count) + "]");
}

void MobileAdsController::HideRecBannerAd() { note_call("HideRecBannerAd"); }
void MobileAdsController::ShowRecBanner() { note_call("ShowRecBanner"); }
void MobileAdsController::RequestBannerAd() { note_call("RequestBannerAd"); }
void MobileAdsController::RequestBannerAdRectangle() { note_call("RequestBannerAdRectangle"); }
void MobileAdsController::ShowBanner() { note_call("ShowBanner"); }
void MobileAdsController::HideBannerAd() { note_call("HideBannerAd"); }
void MobileAdsController::DestroyBannerAd() { note_call("DestroyBannerAd"); }
void MobileAdsController::DestroyRecBannerAd() { note_call("DestroyRecBannerAd"); }
void MobileAdsController::ShowInterstitialAd_MobileAdPriority() { note_call("ShowInterstitialAd_MobileAdPriority"); }
void MobileAdsController::ShowInterstitialAd_VireoAdPriority() { note_call("ShowInterstitialAd_VireoAdPriority"); }
void MobileAdsController::ShowRewardedInterstitialAd() { note_call("ShowRewardedInterstitialAd"); }
void MobileAdsController::ShowRewardedAd_VireoAdPriority() { note_call("ShowRewardedAd_VireoAdPriority"); }
void MobileAdsController::ShowRewardedAd_MobileAdPriority() { note_call("ShowRewardedAd_MobileAdPriority"); }
void MobileAdsController::RequestAndLoadInterstitialAd() { note_call("RequestAndLoadInterstitialAd"); }
void MobileAdsController::RequestAndLoadRewardedAd() { note_call("RequestAndLoadRewardedAd"); }
void MobileAdsController::RequestAndLoadRewardedInterstitialAd() { note_call("RequestAndLoadRewardedInterstitialAd"); }
void MobileAdsController::DestroyInterstitialAd() { note_call("DestroyInterstitialAd"); }
void MobileAdsController::GivenRewardVireo() { note_call("GivenRewardVireo"); }
void MobileAdsController::OnRewardVideoCompleted(int rewardgiven) {
    note_call("OnRewardVideoCompleted(" + std::to_string(rewardgiven) + ")");
}

WC_REGISTER(MobileAdsController, wc::Behaviour, "MobileAdsController") {
    c.field("_instance", &MobileAdsController::_instance);
    c.method("HideRecBannerAd", &MobileAdsController::HideRecBannerAd);
    c.method("ShowRecBanner", &MobileAdsController::ShowRecBanner);
    c.method("RequestBannerAd", &MobileAdsController::RequestBannerAd);
    c.method("RequestBannerAdRectangle", &MobileAdsController::RequestBannerAdRectangle);
    c.method("ShowBanner", &MobileAdsController::ShowBanner);
    c.method("HideBannerAd", &MobileAdsController::HideBannerAd);
    c.method("DestroyBannerAd", &MobileAdsController::DestroyBannerAd);
    c.method("DestroyRecBannerAd", &MobileAdsController::DestroyRecBannerAd);
    c.method("ShowInterstitialAd_MobileAdPriority", &MobileAdsController::ShowInterstitialAd_MobileAdPriority);
    c.method("ShowInterstitialAd_VireoAdPriority", &MobileAdsController::ShowInterstitialAd_VireoAdPriority);
    c.method("ShowRewardedInterstitialAd", &MobileAdsController::ShowRewardedInterstitialAd);
    c.method("ShowRewardedAd_VireoAdPriority", &MobileAdsController::ShowRewardedAd_VireoAdPriority);
    c.method("ShowRewardedAd_MobileAdPriority", &MobileAdsController::ShowRewardedAd_MobileAdPriority);
    c.method("RequestAndLoadInterstitialAd", &MobileAdsController::RequestAndLoadInterstitialAd);
    c.method("RequestAndLoadRewardedAd", &MobileAdsController::RequestAndLoadRewardedAd);
    c.method("RequestAndLoadRewardedInterstitialAd", &MobileAdsController::RequestAndLoadRewardedInterstitialAd);
    c.method("DestroyInterstitialAd", &MobileAdsController::DestroyInterstitialAd);
    c.method("GivenRewardVireo", &MobileAdsController::GivenRewardVireo);
    c.method("OnRewardVideoCompleted", &MobileAdsController::OnRewardVideoCompleted);
}
