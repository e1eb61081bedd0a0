#pragma once
// Switches the scene fog on while the player animal touches water.
#include "platform/core/Registry.h"

class WaterEffect : public wc::Behaviour {
    WC_CLASS(WaterEffect)

    void on_collision_stay(const wc::Collision& collision) override;
    void on_collision_exit(const wc::Collision& collision) override;
};
