#pragma once
// An upright capsule: `height` is the whole length, caps included.
#include "platform/physics/Collider.h"

namespace wc {

class CapsuleCollider : public Collider {
    WC_CLASS(CapsuleCollider)
    float radius() const { return radius_; }
    void set_radius(float radius);
    float height() const { return height_; }
    void set_height(float height);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace wc
