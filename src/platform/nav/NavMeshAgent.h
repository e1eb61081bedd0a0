#pragma once
// Walks its object over the navigation mesh to a destination, turning it to face where it goes.
// A disabled agent, or one that is not on the mesh, refuses destinations.
#include "platform/core/Registry.h"

namespace wc {

class NavMeshAgent : public Component {
    WC_CLASS(NavMeshAgent)
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);

    float speed() const { return speed_; }
    void set_speed(float speed);
    float acceleration() const { return acceleration_; }
    void set_acceleration(float acceleration);
    float angular_speed() const { return angular_speed_; }  // degrees per second
    void set_angular_speed(float degrees) { angular_speed_ = degrees; }
    float stopping_distance() const { return stopping_distance_; }
    void set_stopping_distance(float distance) { stopping_distance_ = distance; }
    float radius() const { return radius_; }
    void set_radius(float radius);
    float height() const { return height_; }
    void set_height(float height);

    // False (and nothing changes) when the agent is disabled, off the mesh, or the target is off it.
    bool set_destination(Vec3 target);
    Vec3 destination() const;
    // True while the agent walks a path that reaches its destination.
    bool has_path() const { return has_path_; }
    bool is_on_nav_mesh() const { return slot_ >= 0; }
    float remaining_distance() const;
    Vec3 velocity() const;
    void reset_path();
    // Puts the agent at a mesh point at once.
    void warp(Vec3 position);

    void on_enable() override;
    void on_disable() override;

private:
    friend class Navigation;
    float speed_ = 3.5f;
    float acceleration_ = 8;
    float angular_speed_ = 120;
    float stopping_distance_ = 0;
    float radius_ = 0.5f;
    float height_ = 2;
    // Both in the mesh's frame, which moves with the world root (see Navigation.h).
    Vec3 destination_{0};
    bool has_path_ = false;
    int slot_ = -1;                // while on the mesh: its slot in the crowd, or among the far walkers when far
    bool far_ = false;             // far from the camera: walks on its own, outside the crowd
    bool leg_ends_short_ = false;  // in the crowd, walking the first leg of a path too long for it
    Vec3 written_position_{0};     // the mesh point its object was last put at
};

}  // namespace wc
