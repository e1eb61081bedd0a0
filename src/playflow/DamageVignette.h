#pragma once
// Reddens the screen's edge when the player animal loses health to a blow, strongest on the side
// the nearest attacker stands on as the camera sees it, fading over a moment. Slow losses (hunger,
// thirst) are too small in a frame to count as a blow.
#include "platform/core/Registry.h"
#include "platform/ui/EdgeGlow.h"

class DamageVignette : public wc::Behaviour {
    WC_CLASS(DamageVignette)
    wc::Ref<wc::EdgeGlow> glow;
    float fade_seconds = 0.7f;
    float blow = 1;             // the least health lost in one frame that counts as a blow
    float attacker_range = 12;  // metres; further creatures are not taken for the attacker

    void on_start() override;
    void on_update() override;

private:
    // How much each side (left, right, top, bottom) of the screen faces the nearest attacker.
    wc::Vec4 sides_towards_attacker() const;

    float last_health_ = 0;
    float strength_ = 0;
    wc::Vec4 sides_{0};
};
