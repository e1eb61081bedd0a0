#pragma once
// Shows the placement network's rewarded video and tells the ad controller on the same object
// when it was watched to the end.
#include <string>

#include "platform/core/Registry.h"
#include "platform/placement_net/PlacementNetwork.h"

class VireoPersonlizedRewarded : public wc::Behaviour {
    WC_CLASS(VireoPersonlizedRewarded)
    std::string placementId = "rewardedVideo";
    std::string gameId = "3863820";

    void on_start() override;
    void ShowAd();
    void HandleShowResult(wc::ShowResult result);
    void vireoVideocaller();
};
