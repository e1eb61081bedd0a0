#pragma once
// The sun: light that travels along its object's forward axis. The renderer lights the scene with
// the first enabled one; without one it keeps a fixed afternoon sun.
#include "platform/core/Registry.h"

namespace wc {

class World;

class DirectionalLight : public Component {
    WC_CLASS(DirectionalLight)
    Color color{1.0f, 0.95f, 0.85f, 1.0f};
    float intensity = 1;

    // Unit vector from the scene towards the light.
    Vec3 towards_light() const { return -transform().forward(); }
    // The first enabled light of the scene, or none.
    static const DirectionalLight* active(const World& world);
};

}  // namespace wc
