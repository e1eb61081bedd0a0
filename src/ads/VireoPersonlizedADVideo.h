#pragma once
// Shows the placement network's interstitial video placement.
#include <string>

#include "platform/core/Registry.h"

class VireoPersonlizedADVideo : public wc::Behaviour {
    WC_CLASS(VireoPersonlizedADVideo)
    std::string placementId = "video";

    void ShowInterstitialAd();
};
