/*
 * Hides the rectangle banner through the shared controller, leaving a delayed show pending.
 */
#include "ads/AdsloadingOff.h"

#include "ads/MobileAdsController.h"

void AdsloadingOff::on_start() {
    if (auto* controller = MobileAdsController::Instance(engine().world)) controller->hide_rec_banner_under_loading_screen();
}

WC_REGISTER(AdsloadingOff, wc::Behaviour, "AdsloadingOff") {}
