#pragma once
// Base of every collider. A collider joins the nearest rigid body up its hierarchy (or stands
// still as part of the level when there is none); a trigger only reports what enters it.
#include "platform/core/Registry.h"
#include "platform/core/Math.h"

namespace wc {

class Rigidbody;
namespace detail {
struct ColliderSlot;
}

class Collider : public Component {
    WC_CLASS(Collider)
    Collider() = default;
    Collider(const Collider& other) : Component(other), is_trigger_(other.is_trigger_), center_(other.center_) {}

    bool is_trigger() const { return is_trigger_; }
    void set_is_trigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's space.
    Vec3 center() const { return center_; }
    void set_center(Vec3 center);

    // The rigid body this collider moves with; none for a static collider.
    Rigidbody* attached_rigidbody() const;

    void on_enable() override;
    void on_disable() override;

    detail::ColliderSlot* slot() const { return slot_; }

protected:
    // Tells the physics world to rebuild the shape before the next step or query.
    void shape_changed();

private:
    friend class PhysicsWorld;
    bool is_trigger_ = false;
    Vec3 center_{0};
    detail::ColliderSlot* slot_ = nullptr;  // owned by the physics world while enabled
};

}  // namespace wc
