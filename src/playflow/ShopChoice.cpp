/*
 * Compares the shop's chosen power number with each button's position and switches that button's
 * frame on or off.
 */
#include "playflow/ShopChoice.h"

#include "platform/ui/Icon.h"

WC_REGISTER(ShopChoice, wc::Behaviour, "ShopChoice") {
    c.field("shop", &ShopChoice::shop);
    c.field("powers", &ShopChoice::powers);
}

void ShopChoice::on_late_update() {
    if (!shop) return;
    for (size_t i = 0; i < powers.size(); ++i) {
        wc::Button* button = powers[i].get();
        wc::Transform* frame = button ? button->transform().find("Frame") : nullptr;
        auto* icon = frame ? frame->game_object().get_component<wc::Icon>() : nullptr;
        // Choices count from 1, so button 0 answers to choice 1, and a choice of 0 frames none.
        if (icon) icon->shape = shop->Power_Selecter == int(i) + 1 ? wc::Icon::Shape::Frame : wc::Icon::Shape::None;
    }
}
