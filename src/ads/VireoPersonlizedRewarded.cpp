#include "ads/VireoPersonlizedRewarded.h"

#include "ads/MobileAdsController.h"
#include "ads/PlacementGameId.h"

namespace {
wc::PlacementNetwork& network() { return *wc::engine().system<wc::PlacementNetwork>(); }
}

void VireoPersonlizedRewarded::on_start() {
    auto* controller = get_component<MobileAdsController>();
    choose_placement_game_id(controller, gameId);
    if (network().is_supported()) network().initialize_content(gameId, controller && controller->Test);
}

void VireoPersonlizedRewarded::ShowAd() {
    wc::Ref<VireoPersonlizedRewarded> self = this;
    network().get_content(placementId)->show([self](wc::ShowResult result) {
        if (self) self->HandleShowResult(result);
    });
}

void VireoPersonlizedRewarded::HandleShowResult(wc::ShowResult result) {
    switch (result) {
        case wc::ShowResult::Finished:
            if (auto* controller = get_component<MobileAdsController>()) controller->GivenRewardVireo();
            break;
        case wc::ShowResult::Skipped: wc::log_warning("The player skipped the video - DO NOT REWARD!"); break;
        case wc::ShowResult::Failed: wc::log_error("Video failed to show"); break;
    }
}

void VireoPersonlizedRewarded::vireoVideocaller() {
    if (network().is_content_ready("rewardedVideo")) ShowAd();
}

WC_REGISTER(VireoPersonlizedRewarded, wc::Behaviour, "VireoPersonlizedRewarded") {
    c.field("placementId", &VireoPersonlizedRewarded::placementId);
    c.field("gameId", &VireoPersonlizedRewarded::gameId);
    c.method("ShowAd", &VireoPersonlizedRewarded::ShowAd);
    c.method("vireoVideocaller", &VireoPersonlizedRewarded::vireoVideocaller);
}
