/*
 * Shows one placement on request if the network reports itself ready, and otherwise just writes a
 * debug line; no request is queued, so the caller has to ask again.
 */
#include "ads/VireoPersonlizedADVideo.h"

#include "platform/core/Engine.h"
#include "platform/placement_net/PlacementNetwork.h"

void VireoPersonlizedADVideo::ShowInterstitialAd() {
    auto& network = *engine().system<wc::PlacementNetwork>();
    if (network.is_ready()) network.show(placementId);
    else engine().log.debug("Interstitial ad not ready at the moment! Please try again later!");
}

WC_REGISTER(VireoPersonlizedADVideo, wc::Behaviour, "VireoPersonlizedADVideo") {
    c.field("placementId", &VireoPersonlizedADVideo::placementId);
    c.method("ShowInterstitialAd", &VireoPersonlizedADVideo::ShowInterstitialAd);
}
