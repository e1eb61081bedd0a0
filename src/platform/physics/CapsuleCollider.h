#pragma once
// A capsule: `height` is the whole length, caps included, along the object's `direction` axis (0 x,
// 1 y upright, 2 z: lying along a four-legged body from tail to head).
#include "platform/physics/Collider.h"

namespace wc {

class CapsuleCollider : public Collider {
    WC_CLASS(CapsuleCollider)
    float radius() const { return radius_; }
    void set_radius(float radius);
    float height() const { return height_; }
    void set_height(float height);
    int direction() const { return direction_; }
    void set_direction(int axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace wc
