#pragma once
// A rewarded-video wrapper that listens to the placement network's notifications. Nothing shows
// through it unless a scene turns `receiveNotifications` on (it shows the video as soon as one is
// ready, which no flow of the game wants by default) or binds ShowVireoRewardAd to a control.
#include <string>

#include "platform/core/Registry.h"
#include "platform/placement_net/PlacementNetwork.h"

class VireoRewardedAD : public wc::Behaviour, public wc::PlacementListener {
    WC_CLASS(VireoRewardedAD)
    std::string myPlacementId = "rewardedVideo";
    std::string gameId = "3863820";
    bool receiveNotifications = false;

    void on_start() override;
    void on_destroy() override;
    void ShowVireoRewardAd();

    void on_placement_ready(const std::string& placement_id) override;
    void on_placement_finished(const std::string& placement_id, wc::ShowResult result) override;
};
