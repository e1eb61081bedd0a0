#pragma once
// The shop marks the power the player has chosen: each power button carries a child "Frame" that
// is drawn around it while that power is the one the buy button will buy.
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "playflow/playscreen.h"

class ShopChoice : public wc::Behaviour {
    WC_CLASS(ShopChoice)
    wc::Ref<playscreen> shop;
    std::vector<wc::Ref<wc::Button>> powers;  // in the shop's numbering: fire, freeze, stone

    // After the buttons' clicks have set the choice.
    void on_late_update() override;
};
