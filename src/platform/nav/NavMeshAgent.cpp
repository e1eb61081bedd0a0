/*
 * Holds an agent's movement settings and hands the moving itself to the engine's navigation.
 * Setters limit and store a value, then report it if the agent has a slot. Destination, path and
 * velocity are not kept here: those calls go to navigation with the agent as argument, as do
 * enabling and disabling.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>

#include "platform/nav/Navigation.h"

namespace wc {

// Properties name the setters, so a value set through them gets the same limits and notice as one
// set from code.
WC_REGISTER(NavMeshAgent, Component, "NavMeshAgent") {
    c.property("speed", &NavMeshAgent::speed, &NavMeshAgent::set_speed);
    c.property("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::set_acceleration);
    c.property("angular_speed", &NavMeshAgent::angular_speed, &NavMeshAgent::set_angular_speed);
    c.property("stopping_distance", &NavMeshAgent::stopping_distance, &NavMeshAgent::set_stopping_distance);
    c.property("radius", &NavMeshAgent::radius, &NavMeshAgent::set_radius, Range{0, 100, true});
    c.property("height", &NavMeshAgent::height, &NavMeshAgent::set_height, Range{0, 100, true});
    c.method("reset_path", &NavMeshAgent::reset_path);
}

// Copies the settings but not slot_, so the copy does not take over the original's place in
// navigation.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed_(other.speed_),
      acceleration_(other.acceleration_),
      angular_speed_(other.angular_speed_),
      stopping_distance_(other.stopping_distance_),
      radius_(other.radius_),
      height_(other.height_) {}

void NavMeshAgent::set_speed(float speed) {
    speed_ = std::max(0.0f, speed);
    // A negative slot_ means there is nothing to update yet; the stored value is enough.
    if (slot_ >= 0) navigation(engine()).agent_changed(*this);
}

void NavMeshAgent::set_acceleration(float acceleration) {
    acceleration_ = std::max(0.0f, acceleration);
    if (slot_ >= 0) navigation(engine()).agent_changed(*this);
}

void NavMeshAgent::set_radius(float radius) {
    // Zero or negative input becomes 0.01, so the radius stays positive; set_height does the same.
    radius_ = std::max(0.01f, radius);
    if (slot_ >= 0) navigation(engine()).agent_changed(*this);
}

void NavMeshAgent::set_height(float height) {
    height_ = std::max(0.01f, height);
    if (slot_ >= 0) navigation(engine()).agent_changed(*this);
}

// An inactive or disabled agent gets false, and the target is not remembered for later.
bool NavMeshAgent::set_destination(Vec3 target) {
    if (!is_active_and_enabled()) return false;
    return navigation(engine()).agent_set_destination(*this, target);
}

Vec3 NavMeshAgent::destination() const { return navigation(engine()).agent_destination(*this); }

float NavMeshAgent::remaining_distance() const { return navigation(engine()).agent_remaining_distance(*this); }

Vec3 NavMeshAgent::velocity() const { return navigation(engine()).agent_velocity(*this); }

void NavMeshAgent::reset_path() { navigation(engine()).agent_reset_path(*this); }

void NavMeshAgent::warp(Vec3 position) { navigation(engine()).agent_warp(*this, position); }

void NavMeshAgent::on_enable() { navigation(engine()).agent_enabled(*this); }

void NavMeshAgent::on_disable() { navigation(engine()).agent_disabled(*this); }

}  // namespace wc
