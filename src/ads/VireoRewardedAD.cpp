/*
 * Runs rewarded ads through the placement network's listener calls and credits finished ones
 * through the MobileAdsController on the same object. With receiveNotifications set, on_start
 * registers this component, and its ad is shown whenever its placement reports ready. Without it,
 * ShowVireoRewardAd can still start an ad, but on_start registers nothing to receive the result.
 */
#include "ads/VireoRewardedAD.h"

#include "ads/MobileAdsController.h"
#include "ads/PlacementGameId.h"

namespace {
wc::PlacementNetwork& network(wc::Engine& engine) { return *engine.system<wc::PlacementNetwork>(); }
}  // namespace

void VireoRewardedAD::on_start() {
    auto* controller = get_component<MobileAdsController>();
    choose_placement_game_id(controller, gameId);
    network(engine()).initialize(gameId, controller && controller->Test);
    if (receiveNotifications) network(engine()).add_listener(this);
}

// The network was handed this component's own pointer, so it has to be withdrawn before the
// component goes. The call is made even if on_start never added it.
void VireoRewardedAD::on_destroy() { network(engine()).remove_listener(this); }

// Asks about the default placement but shows its own; the network decides what that gives.
void VireoRewardedAD::ShowVireoRewardAd() {
    if (network(engine()).is_ready()) network(engine()).show(myPlacementId);
}

void VireoRewardedAD::on_placement_ready(const std::string& placement_id) {
    if (placement_id == myPlacementId) network(engine()).show(myPlacementId);
}

void VireoRewardedAD::on_placement_finished(const std::string&, wc::ShowResult result) {
    // A skipped ad matches neither branch: no reward and no log entry.
    if (result == wc::ShowResult::Finished) {
        if (auto* controller = get_component<MobileAdsController>()) controller->GivenRewardVireo();
    } else if (result == wc::ShowResult::Failed) {
        engine().log.warning("The ad did not finish due to an error.");
    }
}

WC_REGISTER(VireoRewardedAD, wc::Behaviour, "VireoRewardedAD") {
    c.field("myPlacementId", &VireoRewardedAD::myPlacementId);
    c.field("gameId", &VireoRewardedAD::gameId);
    c.field("receiveNotifications", &VireoRewardedAD::receiveNotifications);
    c.method("ShowVireoRewardAd", &VireoRewardedAD::ShowVireoRewardAd);
}
