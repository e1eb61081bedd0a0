#pragma once
// Removes its feedback screen the ad controller's delay after the screen is enabled, at about the
// moment the controller tries to show the ad.
#include "platform/core/Registry.h"

class Loadingadsoff : public wc::Behaviour {
    WC_CLASS(Loadingadsoff)
    void on_enable() override;
    wc::Sequence adsoff();
};
