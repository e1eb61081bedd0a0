/*
 * Holds a body's settings and motion and passes them on to Bullet while the component is enabled.
 * The fields are the record when there is no slot; with one, setters also tell the physics world,
 * and velocities are read from Bullet's body once it exists. Pushes and velocity changes reach
 * that body through awake(), which builds pending changes first, while move requests wait in the
 * slot for the next step.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Registry.h"
#include "platform/physics/Mirror.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsWorld.h"

namespace wc {

using namespace detail;

WC_REGISTER(Rigidbody, Component, "Rigidbody") {
    c.property("mass", &Rigidbody::mass, &Rigidbody::set_mass, Range{0, 1e9, true});
    c.property("drag", &Rigidbody::drag, &Rigidbody::set_drag);
    c.property("angular_drag", &Rigidbody::angular_drag, &Rigidbody::set_angular_drag);
    c.property("use_gravity", &Rigidbody::use_gravity, &Rigidbody::set_use_gravity);
    c.property("is_kinematic", &Rigidbody::is_kinematic, &Rigidbody::set_is_kinematic);
    c.property("constraints", &Rigidbody::constraints, &Rigidbody::set_constraints);
    c.property("max_angular_velocity", &Rigidbody::max_angular_velocity, &Rigidbody::set_max_angular_velocity);
    c.property("velocity", &Rigidbody::velocity, &Rigidbody::set_velocity);
    c.property("angular_velocity", &Rigidbody::angular_velocity, &Rigidbody::set_angular_velocity);
}

// Velocities come from the getters, since the other body's fields may lag behind Bullet. The slot
// and the height hold are not copied: the copy gets a slot when it is enabled.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angular_drag_(other.angular_drag_),
      use_gravity_(other.use_gravity_),
      is_kinematic_(other.is_kinematic_),
      constraints_(other.constraints_),
      max_angular_velocity_(other.max_angular_velocity_),
      velocity_(other.velocity()),
      angular_velocity_(other.angular_velocity()) {}

namespace {

// The body as Bullet has it, built first if it changed; none while the body is not in the world.
// Through the slot's world rather than the engine's list of systems: forces are added often.
btRigidBody* live(const Rigidbody& body) {
    if (!body.slot()) return nullptr;
    refresh(*body.slot()->backend);
    // in_world is read after the refresh, which may just have put the body in.
    return body.slot() && body.slot()->in_world ? body.slot()->rb.get() : nullptr;
}

// The same, woken: a push or a new velocity must act on a body that was asleep.
btRigidBody* awake(const Rigidbody& body) {
    btRigidBody* rb = live(body);
    if (rb && !body.is_kinematic()) rb->activate();
    return rb;
}

}  // namespace

void Rigidbody::set_mass(float mass) {
    // Never 0, which Bullet takes to mean a body that cannot move: 0 and -5 both become 1e-7.
    mass_ = std::max(1e-7f, mass);
    if (slot_) physics(engine()).body_rebuild(*this);
}

void Rigidbody::set_use_gravity(bool use) {
    use_gravity_ = use;
    if (slot_) physics(engine()).body_changed(*this);
}

void Rigidbody::set_is_kinematic(bool kinematic) {
    if (kinematic == is_kinematic_) return;
    is_kinematic_ = kinematic;
    if (slot_) physics(engine()).body_rebuild(*this);
}

void Rigidbody::set_constraints(int constraints) {
    // Drops bits that name no axis: 131 (128 + 2 + 1) is stored as 2, kFreezePositionX.
    constraints_ = constraints & kFreezeAll;
    if (slot_) physics(engine()).body_changed(*this);
}

void Rigidbody::set_height_held(bool held) {
    if (held == height_held_) return;
    // Kept apart from constraints_, so letting go of the height brings back the caller's own
    // constraints.
    height_held_ = held;
    if (slot_) physics(engine()).body_changed(*this);
}

// Bullet's body keeps its velocity while it is out of the world for a rebuild.
Vec3 Rigidbody::velocity() const {
    // A slot may not have its Bullet body yet; the stored field answers until then.
    const btRigidBody* rb = slot_ ? slot_->rb.get() : nullptr;
    return rb ? from_bt(rb->getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(Vec3 v) {
    velocity_ = v;
    // The factor is 0 on a locked axis: with (1, 0, 1), a velocity of (3, 5, 0) goes in as (3, 0,
    // 0).
    if (btRigidBody* rb = awake(*this)) rb->setLinearVelocity(to_bt(v) * rb->getLinearFactor());
}

Vec3 Rigidbody::angular_velocity() const {
    const btRigidBody* rb = slot_ ? slot_->rb.get() : nullptr;
    return rb ? from_bt(rb->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(Vec3 w) {
    angular_velocity_ = w;
    if (btRigidBody* rb = awake(*this)) rb->setAngularVelocity(to_bt(w) * rb->getAngularFactor());
}

Vec3 Rigidbody::position() const {
    if (!live(*this)) return transform().position();
    Vec3 p;
    Quat r;
    body_pose(*slot_, p, r);
    return p;
}

Quat Rigidbody::rotation() const {
    if (!live(*this)) return transform().rotation();
    Vec3 p;
    Quat r;
    body_pose(*slot_, p, r);
    return r;
}

bool Rigidbody::is_sleeping() const {
    // Uses live() rather than awake(), so asking does not wake the body.
    btRigidBody* rb = live(*this);
    return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::add_force(Vec3 force, ForceMode mode) {
    btRigidBody* rb = awake(*this);
    if (!rb || is_kinematic_) return;
    btVector3 f = to_bt(force);
    switch (mode) {
        case ForceMode::Force: rb->applyCentralForce(f); break;
        // Bullet divides by the mass, so multiplying first cancels it: acceleration 3 on mass 2 is
        // force 6, and 6 / 2 gives 3 again.
        case ForceMode::Acceleration: rb->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: rb->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb->applyCentralImpulse(f * mass_); break;
    }
}

void Rigidbody::add_torque(Vec3 torque, ForceMode mode) {
    btRigidBody* rb = awake(*this);
    if (!rb || is_kinematic_) return;
    btVector3 t = to_bt(torque);
    switch (mode) {
        case ForceMode::Force: rb->applyTorque(t); break;
        // Inverting the inverse tensor gives the inertia, which plays the part that mass plays in
        // add_force.
        case ForceMode::Acceleration: rb->applyTorque(rb->getInvInertiaTensorWorld().inverse() * t); break;
        case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: rb->applyTorqueImpulse(rb->getInvInertiaTensorWorld().inverse() * t); break;
    }
}

void Rigidbody::add_explosion_force(float force, Vec3 center, float radius, float upwards_modifier, ForceMode mode) {
    Vec3 at = position();
    float distance = glm::length(at - center);
    if (radius > 0 && distance > radius) return;
    // Falloff uses the true centre, direction the lowered one. A body 3 to the side, with modifier
    // 4, radius 10 and force 100, is pushed along (0.6, 0.8, 0) with 100 * 0.7 = 70.
    Vec3 direction = normalized(at - (center - kUp * upwards_modifier));
    // With no direction to push in, the body goes straight up instead of getting no push.
    if (direction == Vec3(0)) direction = kUp;
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    add_force(direction * (force * falloff), mode);
}

void Rigidbody::move_position(Vec3 position) {
    if (!slot_) {
        transform().set_position(position);
        return;
    }
    // Only a request: a second one before the step replaces the first.
    slot_->has_move = true;
    slot_->move_position = position;
}

void Rigidbody::move_rotation(Quat rotation) {
    if (!slot_) {
        transform().set_rotation(rotation);
        return;
    }
    slot_->has_turn = true;
    slot_->move_rotation = glm::normalize(rotation);
}

void Rigidbody::on_enable() { physics(engine()).add_body(*this); }

// remove_body saves the velocities into the fields, so they can still be read while disabled.
void Rigidbody::on_disable() { physics(engine()).remove_body(*this); }

}  // namespace wc
