/*
 * Adds this folder's behaviour classes to the registry passed in, one add call per type, so a new
 * class needs its own line here.
 */
#include "ads/Classes.h"

#include "ads/AdsloadingOff.h"
#include "ads/Loadingadsoff.h"
#include "ads/MobileAdsController.h"
#include "ads/VireoPersonlizedADVideo.h"
#include "ads/VireoPersonlizedRewarded.h"
#include "ads/VireoRewardedAD.h"
#include "platform/core/Registry.h"

void register_ads_classes(wc::Registry& registry) {
    registry.add<AdsloadingOff>();
    registry.add<Loadingadsoff>();
    registry.add<MobileAdsController>();
    registry.add<VireoPersonlizedADVideo>();
    registry.add<VireoPersonlizedRewarded>();
    registry.add<VireoRewardedAD>();
}
