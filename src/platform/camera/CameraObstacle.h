#pragma once
// Marks an object the camera must not pass into though it has no collider (scattered rocks, a rock
// face): an ellipsoid filling the object's scaled unit box. The follow camera keeps in front of it.
//   "components": [ { "type": "CameraObstacle" } ]
#include <vector>

#include "platform/core/Registry.h"

namespace wc {

class CameraObstacle : public Component {
    WC_CLASS(CameraObstacle)

    // How far along the ray (origin + direction * t, direction of unit length) the ellipsoid grown
    // by `margin` begins; a negative value when the ray misses it.
    float ray_entry(Vec3 origin, Vec3 direction, float margin) const;

    // The enabled obstacles of the running scene.
    static const std::vector<CameraObstacle*>& all();

    void on_enable() override;
    void on_disable() override;
};

}  // namespace wc
