/*
 * Copies one of the controller's four ids into the caller's string: the platform picks the pair,
 * and the controller's test flag picks within it.
 */
#include "ads/PlacementGameId.h"

#include "ads/MobileAdsController.h"

void choose_placement_game_id(const MobileAdsController* controller, std::string& game_id) {
    if (!controller) return;
    const wc::Platform platform = controller->engine().device.platform;
    if (platform == wc::Platform::Android)
        game_id = controller->Test ? controller->Test_Andriod_VireoAD_ID : controller->Andriod_VireoAD_ID;
    else if (platform == wc::Platform::Ios)
        game_id = controller->Test ? controller->Test_IOS_VireoAD_ID : controller->IOS_VireoAD_ID;
}
