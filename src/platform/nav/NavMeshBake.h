#pragma once
// Baking a tiled navigation mesh with Recast, and keeping it on disk. Private to the nav module.
#include <DetourNavMesh.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/HeightField.h"

namespace wc {
class GameObject;
class World;
class WorkerPool;
}  // namespace wc

namespace wc::detail {

// What the mesh is baked from: terrain grids and solid boxes, in world space.
struct NavSource {
    std::shared_ptr<const HeightField> field;  // set for a terrain
    Vec3 origin{0};                            // the terrain grid's corner
    Vec3 corners[8];                           // a box's corners otherwise
};

struct NavInput {
    std::vector<NavSource> sources;
    Vec3 bmin{0}, bmax{0};
    GameObject* frame = nullptr;  // the top-level object holding every source, when they share one
    bool empty() const { return sources.empty(); }
};

// The still, solid colliders of the active objects in the world.
NavInput gather_input(const World& world);
// The same of a scene's objects built but not yet in the world, as the world will list them.
NavInput gather_input(const ObjectSet& objects);
uint64_t hash_input(const NavInput& input, const NavBuildSettings& settings);

struct BakedMesh {
    dtNavMeshParams params{};
    std::vector<std::vector<unsigned char>> tiles;  // Detour tile data
};

// The tiles for one input and where they came from; the warnings are for the main thread to log.
struct FoundMesh {
    uint64_t hash = 0;
    BakedMesh baked;
    bool from_cache = false;
    bool from_memory = false;
    std::vector<std::string> warnings;
};

// Bakes every tile (shared out over `workers`); false when nothing walkable was found.
bool build_mesh(const NavInput& input, const NavBuildSettings& settings, WorkerPool& workers, BakedMesh& out);

bool save_mesh(const std::string& path, uint64_t hash, const BakedMesh& mesh, std::string& error);
// False when the file is absent, of another input, or damaged (`error` then says which).
bool load_mesh(const std::string& path, uint64_t hash, BakedMesh& mesh, std::string& error);

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;
NavMeshPtr make_nav_mesh(const BakedMesh& mesh);

}  // namespace wc::detail
