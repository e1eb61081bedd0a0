#pragma once
// The visible blast of a tree explosion: its object swells from nothing to `radius` over `lifetime`
// scaled seconds and is then destroyed, so repeated blasts leave nothing behind.
#include "platform/core/Registry.h"

class BlastFlash : public wc::Behaviour {
    WC_CLASS(BlastFlash)

    void on_start() override;
    void on_update() override;

    float radius = 12;
    float lifetime = 0.6f;

private:
    float age = 0;
};
