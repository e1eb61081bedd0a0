#pragma once
// The navigation mesh of the running scene and the crowd of agents that walk it. The mesh is baked
// from the scene's still colliders (terrain and obstacles) when the scene loads and kept on disk,
// keyed by a hash of that input, so the next load of the same scene only reads it.
//
// The mesh is fixed to the top-level object that holds every collider it was baked from (a world
// root that is shifted to keep far travel near the origin): when that object moves, the mesh and
// its agents' paths move with it, without a new bake. Only the object's translation is followed.
// When the colliders sit under different top-level objects the mesh stays where it was baked.
// Every position given to or read from the navigation is a world position.
//
//   wc::NavMeshHit hit;
//   if (wc::navigation(engine()).sample_position(point, hit, 5, wc::kAllAreas)) agent->set_destination(hit.position);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace wc {

class NavMeshAgent;
namespace detail {
struct NavInput;
struct FoundMesh;
}  // namespace detail

inline constexpr int kAllAreas = -1;

struct NavMeshHit {
    bool hit = false;
    Vec3 position{0};  // the nearest point on the mesh
    float distance = 0;
    int mask = 0;  // area bit of the polygon found
};

struct NavBuildSettings {
    float cell_size = 0.5f;    // horizontal voxel size
    float cell_height = 0.2f;  // vertical voxel size
    float agent_radius = 0.5f;
    float agent_height = 2.0f;
    float agent_max_climb = 0.6f;
    float agent_max_slope = 45;  // degrees
    int tile_cells = 64;         // tile edge in voxels
};

struct NavBakeReport {
    bool has_mesh = false;
    bool from_cache = false;
    bool from_memory = false;  // baked earlier this run and kept, the cache being given up
    bool found_ahead = false;  // found on the scene's loading thread, before the scene was active
    double seconds = 0;
    int tiles = 0;
    int polygons = 0;
    uint64_t input_hash = 0;
    std::string cache_file;
};

class Navigation : public System {
public:
    explicit Navigation(Engine& engine);
    ~Navigation() override;

    // Area names by index; "Default" is index 0. -1 for an unknown name.
    static int area_from_name(const std::string& name);

    // Bakes (or reads from the cache) the mesh for the objects now in the world.
    const NavBakeReport& bake();
    const NavBakeReport& last_bake() const { return report_; }
    bool has_mesh() const;
    NavBuildSettings& settings() { return settings_; }
    // Where baked meshes are kept: the data folder's "navmesh" folder, else one in the temp folder.
    std::string cache_dir() const;
    void set_cache_dir(std::string dir) { cache_dir_ = std::move(dir); }

    // The point of the mesh nearest to `source` within `max_distance`, on a polygon whose area bit is in `area_mask`.
    bool sample_position(Vec3 source, NavMeshHit& hit, float max_distance, int area_mask) const;
    // Whether a walk from one mesh point to another exists.
    bool reachable(Vec3 from, Vec3 to) const;

    // The mesh of a loading scene is found (read or baked) on its loading thread.
    void scene_built(const ObjectSet& objects) override;
    void scene_loaded() override;
    void scene_unloading() override;
    void advance(float dt) override;
    void object_teleported(GameObject& object) override;
    void describe(const GameObject& object, std::string& out) const override;

    // Called by the agents.
    void agent_enabled(NavMeshAgent& agent);
    void agent_disabled(NavMeshAgent& agent);
    bool agent_set_destination(NavMeshAgent& agent, Vec3 target);
    Vec3 agent_destination(const NavMeshAgent& agent) const;
    void agent_reset_path(NavMeshAgent& agent);
    void agent_changed(NavMeshAgent& agent);
    Vec3 agent_velocity(const NavMeshAgent& agent) const;
    float agent_remaining_distance(const NavMeshAgent& agent) const;
    void agent_warp(NavMeshAgent& agent, Vec3 position);

    struct Impl;

private:
    std::string cache_file(uint64_t hash) const;
    // Reads the mesh of that input from the cache, or the kept meshes, or bakes (and stores) it. Under Impl::finding.
    detail::FoundMesh find_mesh(const detail::NavInput& input, uint64_t hash);

    Engine& engine_;
    NavBuildSettings settings_;
    NavBakeReport report_;
    std::string cache_dir_;
    bool cache_given_up_ = false;  // a write failed: the cache is not written again this run, meshes are kept in memory
    std::unique_ptr<Impl> impl_;
};

// That engine's navigation.
Navigation& navigation(Engine& engine);

}  // namespace wc
