#pragma once
// The physics world: steps the bodies at the fixed step, then tells the step's contacts and
// triggers to the behaviours that hear them (those whose class overrides a contact or trigger
// hook), and answers ray and sphere casts. Its jobs live in files of their own: Mirror (components
// into Bullet), PoseSync, FastBodySweep, Queries, Touches (what touches, what changed) and
// ContactEvents (telling it).
//
//   wc::RaycastHit hit;
//   if (wc::physics(engine()).ray_cast(origin, wc::Vec3(0, -1, 0), hit, 10)) hit.game_object()->name();
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/core/System.h"
#include "platform/physics/Collision.h"

namespace wc {

class Collider;
class Rigidbody;

// Whether a query hits trigger colliders.
enum class QueryTriggers { Collide, Ignore };

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr uint32_t kAllLayers = 0xffffffffu;
// Stands for the project's default ray-cast layers (every layer but "Ignore Raycast").
inline constexpr uint32_t kDefaultRaycastLayers = 0;

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    Vec3 gravity() const { return gravity_; }
    void set_gravity(Vec3 g);

    // The first collider along the ray within `max_distance`; `layer_mask` kDefaultRaycastLayers
    // means the project's default ray-cast layers.
    bool ray_cast(Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance = kInfinity,
                  uint32_t layer_mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // The first collider a sphere of `radius` meets when swept along the ray.
    bool sphere_cast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float max_distance = kInfinity,
                     uint32_t layer_mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);

    // Bullet's own closest-hit ray test on this world, without our filters or hit record
    // (the benchmarks measure our ray cast's overhead against it).
    bool bullet_ray_test(Vec3 from, Vec3 to, Vec3& point);

    // How many colliders the collider touches now (for tests and dumps).
    int contact_count(const Collider& collider) const;

    // Builds what changed since the last step (done before every step and query by itself).
    void refresh();

    void fixed_step(float dt) override;
    void scene_loaded() override;
    void scene_unloading() override;
    void object_teleported(GameObject& object) override;
    void object_shifted(GameObject& object) override;
    void describe(const GameObject& object, std::string& out) const override;

    // Called by the components.
    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);
    void collider_changed(Collider& collider);
    void add_body(Rigidbody& body);
    void remove_body(Rigidbody& body);
    void body_changed(Rigidbody& body);  // settings that need no rebuild
    void body_rebuild(Rigidbody& body);  // mass or kinematic flag

    struct Impl;

private:
    Engine& engine_;
    Vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<Impl> impl_;
};

// That engine's physics world.
PhysicsWorld& physics(Engine& engine);

}  // namespace wc
