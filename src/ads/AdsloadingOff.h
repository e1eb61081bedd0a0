#pragma once
// Hides the rectangle banner when its object starts.
#include "platform/core/Registry.h"

class AdsloadingOff : public wc::Behaviour {
    WC_CLASS(AdsloadingOff)
    void on_start() override;
};
