/*
 * Each enable starts a timed sequence that destroys this object after the controller's
 * delay_in_ADs, or after 2 seconds when no controller is found.
 */
#include "ads/Loadingadsoff.h"

#include "ads/MobileAdsController.h"

void Loadingadsoff::on_enable() { start_sequence(adsoff()); }

wc::Sequence Loadingadsoff::adsoff() {
    auto* controller = engine().world.find_object_of_type<MobileAdsController>();
    co_await wc::wait_seconds(controller ? controller->delay_in_ADs : 2.0f);
    engine().world.destroy(&game_object());
}

WC_REGISTER(Loadingadsoff, wc::Behaviour, "Loadingadsoff") { c.method("adsoff", &Loadingadsoff::adsoff); }
