#pragma once
// Circles the world origin about the world's left axis, one turn every 36 scaled seconds,
// always facing the origin. A light on the same object shines along its forward.
#include "platform/core/Registry.h"

class Sun : public wc::Behaviour {
    WC_CLASS(Sun)

    void on_update() override;

    static constexpr float kDegreesPerSecond = 10;
};
