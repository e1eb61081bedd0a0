#pragma once
// Blows away the terrain's trees around this object when "Fire1" goes down: each tree nearer than
// BlastRange is taken off the terrain and a physical stand-in, thrown by an explosion force, takes its place.
#include "platform/core/Registry.h"

class TreeExplosion : public wc::Behaviour {
    WC_CLASS(TreeExplosion)

    void on_update() override;
    void Explode();

    float BlastRange = 30;
    float BlastForce = 30000;
    wc::Ref<wc::GameObject> DeadReplace;  // carries a rigid body
    wc::Ref<wc::GameObject> Explosion;    // the blast effect
};
