#include "ads/AdsloadingOff.h"

#include "ads/MobileAdsController.h"

void AdsloadingOff::on_start() {
    if (auto* controller = MobileAdsController::Instance()) controller->HideRecBannerAd();
}

WC_REGISTER(AdsloadingOff, wc::Behaviour, "AdsloadingOff") {}
