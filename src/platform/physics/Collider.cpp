/*
 * Ties a collider to its engine's physics world: enabling adds it, disabling removes it, and shape
 * changes are passed on only while it holds a slot. Contact and ray results reach their objects
 * through the collider, and give null without one.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Registry.h"
#include "platform/physics/Mirror.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace wc {

WC_REGISTER(Collider, Component, "Collider") {
    c.property("is_trigger", &Collider::is_trigger, &Collider::set_is_trigger);
    c.property("center", &Collider::center, &Collider::set_center);
}

void Collider::set_is_trigger(bool trigger) {
    // Setting the value it already has asks for no shape rebuild.
    if (trigger == is_trigger_) return;
    is_trigger_ = trigger;
    shape_changed();
}

void Collider::set_center(Vec3 center) {
    center_ = center;
    shape_changed();
}

Rigidbody* Collider::attached_rigidbody() const {
    if (!slot_) return nullptr;
    detail::refresh(*slot_->backend);
    // The slot is tested again after the refresh, so one cleared meanwhile is not dereferenced; a
    // slot without a body gives null.
    return slot_ && slot_->body ? slot_->body->body : nullptr;
}

void Collider::on_enable() { physics(engine()).add_collider(*this); }

void Collider::on_disable() { physics(engine()).remove_collider(*this); }

void Collider::shape_changed() {
    // Without a slot the new values simply stay in the fields.
    if (slot_) physics(engine()).collider_changed(*this);
}

GameObject* Collision::game_object() const { return collider ? &collider->game_object() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attached_rigidbody() : nullptr; }
GameObject* RaycastHit::game_object() const { return collider ? &collider->game_object() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace wc
