/*
 * A sphere-shaped collider described by its radius alone, which is 0.5 until set.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace wc {

class SphereCollider : public Collider {
    WC_CLASS(SphereCollider)
    float radius() const { return radius_; }
    void set_radius(float radius);

private:
    float radius_ = 0.5f;
};

}  // namespace wc
