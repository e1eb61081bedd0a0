#pragma once
// Removes its object's rigid body 1.5 s after start (a dropped object comes to rest, then stays put).
#include "platform/core/Registry.h"

class remRigidbody : public wc::Behaviour {
    WC_CLASS(remRigidbody)
    void on_start() override;
    void remove_rig();
};
