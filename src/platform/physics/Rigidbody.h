#pragma once
// A simulated body. Its colliders are the ones on its object and below it that have no nearer
// body. Forces added between physics steps act in the next step.
#include <algorithm>
#include <cstdint>

#include "platform/core/Registry.h"
#include "platform/core/Math.h"

namespace wc {

namespace detail {
struct BodySlot;
}

// Axes the body may not move along or turn about (world axes). Combine with |.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class ForceMode {
    Force,           // mass * distance / time^2, spread over the step
    Acceleration,    // like Force, ignoring mass
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // like Impulse, ignoring mass
};

class Rigidbody : public Component {
    WC_CLASS(Rigidbody)
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    float mass() const { return mass_; }
    void set_mass(float mass);
    // Velocity lost per second, as a fraction (linear and turning).
    float drag() const { return drag_; }
    void set_drag(float drag) { drag_ = std::max(0.0f, drag); }
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag) { angular_drag_ = std::max(0.0f, drag); }
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use);
    // A kinematic body follows its transform (or move_position) and pushes others; forces pass it by.
    bool is_kinematic() const { return is_kinematic_; }
    void set_is_kinematic(bool kinematic);
    int constraints() const { return constraints_; }
    void set_constraints(int constraints);
    float max_angular_velocity() const { return max_angular_velocity_; }  // radians per second
    void set_max_angular_velocity(float v) { max_angular_velocity_ = std::max(0.0f, v); }
    // Held by a navigation agent that walks the object over its mesh: the agent sets the height, so
    // the body takes no vertical motion (gravity, forces, contacts) meanwhile and can come to rest.
    bool height_held() const { return height_held_; }
    void set_height_held(bool held);
    // The constraints with the vertical axis added while the height is held.
    int frozen_axes() const { return constraints_ | (height_held_ ? kFreezePositionY : 0); }

    Vec3 velocity() const;
    void set_velocity(Vec3 v);
    Vec3 angular_velocity() const;  // radians per second about world axes
    void set_angular_velocity(Vec3 w);

    Vec3 position() const;
    Quat rotation() const;
    // At rest for a while: it costs next to nothing until a contact, a push or a move wakes it.
    bool is_sleeping() const;

    void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
    void add_torque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `center` that falls off linearly to nothing at `radius` (radius 0: no falloff).
    // The push direction is taken from a centre moved down by `upwards_modifier`, which lifts what it hits.
    void add_explosion_force(float force, Vec3 center, float radius, float upwards_modifier = 0,
                             ForceMode mode = ForceMode::Force);
    // Moves the body there in the next physics step (a kinematic body sweeps, pushing others).
    void move_position(Vec3 position);
    void move_rotation(Quat rotation);

    void on_enable() override;
    void on_disable() override;

    detail::BodySlot* slot() const { return slot_; }

private:
    friend class PhysicsWorld;
    float mass_ = 1;
    float drag_ = 0;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool is_kinematic_ = false;
    int constraints_ = kFreezeNone;
    bool height_held_ = false;
    float max_angular_velocity_ = 7;
    Vec3 velocity_{0};  // kept while the body is not in the world
    Vec3 angular_velocity_{0};
    detail::BodySlot* slot_ = nullptr;  // owned by the physics world while enabled
};

}  // namespace wc
