/*
 * Plays a rewarded video from the placement network and passes the reward on to the
 * MobileAdsController on the same object. on_start settles the game id and initializes the
 * network; later vireoVideocaller or ShowAd starts a video. Its result comes back through
 * HandleShowResult, where only a finished video leads to a reward.
 */
#include "ads/VireoPersonlizedRewarded.h"

#include "ads/MobileAdsController.h"
#include "ads/PlacementGameId.h"

namespace {
wc::PlacementNetwork& network(wc::Engine& engine) { return *engine.system<wc::PlacementNetwork>(); }
}  // namespace

void VireoPersonlizedRewarded::on_start() {
    auto* controller = get_component<MobileAdsController>();
    choose_placement_game_id(controller, gameId);
    // Without a controller the test flag is false and gameId is still the field's value.
    if (network(engine()).is_supported()) network(engine()).initialize_content(gameId, controller && controller->Test);
}

void VireoPersonlizedRewarded::ShowAd() {
    // The result arrives in a callback, so the lambda holds a Ref and tests it: this component may
    // be gone by then.
    wc::Ref<VireoPersonlizedRewarded> self = this;
    network(engine()).get_content(placementId)->show([self](wc::ShowResult result) {
        if (self) self->HandleShowResult(result);
    });
}

void VireoPersonlizedRewarded::HandleShowResult(wc::ShowResult result) {
    switch (result) {
        case wc::ShowResult::Finished:
            if (auto* controller = get_component<MobileAdsController>()) controller->GivenRewardVireo();
            break;
        case wc::ShowResult::Skipped: engine().log.warning("The player skipped the video - DO NOT REWARD!"); break;
        case wc::ShowResult::Failed: engine().log.error("Video failed to show"); break;
    }
}

void VireoPersonlizedRewarded::vireoVideocaller() {
    if (network(engine()).is_content_ready("rewardedVideo")) ShowAd();
}

WC_REGISTER(VireoPersonlizedRewarded, wc::Behaviour, "VireoPersonlizedRewarded") {
    c.field("placementId", &VireoPersonlizedRewarded::placementId);
    c.field("gameId", &VireoPersonlizedRewarded::gameId);
    c.method("ShowAd", &VireoPersonlizedRewarded::ShowAd);
    c.method("vireoVideocaller", &VireoPersonlizedRewarded::vireoVideocaller);
}
