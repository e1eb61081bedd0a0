#pragma once
// Reads what the world holds (terrain, objects' meshes, cameras, the sun) into a DrawList, and dresses
// the ground: its blend of grass, earth, sand and rock, banks up to slabs marked as ground, basins under
// water, grass and flowers near the camera, and trees of several kinds.
#include <array>
#include <map>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/graphics/MeshRenderer.h"
#include "platform/render/AnimalModels.h"
#include "platform/render/DrawList.h"

namespace wc {

struct HeightField;
class GameObject;
class MeshRenderer;
class SceneRenderer;
class Terrain;
class TextureCache;
class World;

class SceneGatherer {
public:
    SceneGatherer(SceneRenderer& renderer, TextureCache& textures)
        : renderer_(renderer), textures_(textures), animals_(renderer, textures) {}

    void gather(const World& world, int width, int height, DrawList& list, std::vector<RenderView>& views,
                SceneLighting& light);
    // Builds the meshes and coats of the animals among a scene's objects before the scene is shown
    // (see AnimalModels::build_ahead); any thread.
    void build_ahead(const ObjectSet& objects, WorkerPool& workers) { animals_.build_ahead(objects, workers); }

private:
    // A rectangle of the world (a water surface, or the top of a ground slab, which may slope), in
    // world space.
    struct Area {
        Vec3 centre{0};
        Vec2 half{0};
        float top = 0;   // at the centre
        Vec3 colour{1};  // a slab's tint
        float yaw = 0;   // radians about the up axis
        Vec3 up = kUp;   // the top's normal
        // How far a point is outside the rectangle (negative inside), seen from above.
        float outside(Vec3 p) const;
        // The height of the top above a point.
        float top_at(Vec3 p) const;
    };
    struct GrassCell {
        int mesh = -1;   // none: nothing grows there
        Vec3 offset{0};  // from the terrain's origin
        float thin = 0;  // 0..1: cells with higher values go first with distance
        float size = 1;
        Vec4 tint{1};
    };
    struct WaterMesh {
        int mesh = -1;
        Vec3 centre{0};
        Vec2 half{0};
        float ground = 0;  // the terrain's height when the mesh was made, for its depths
    };

    void find_areas(const World& world, const std::vector<MeshRenderer*>& renderers);
    void add_ground(DrawList& list);
    void add_terrain(const Terrain& terrain, DrawList& list);
    void add_trees(const Terrain& terrain, const RenderView& view, const std::vector<size_t>& faded, float shadow_radius,
                   DrawList& list);
    void add_grass(const Terrain& terrain, const RenderView& view, DrawList& list);
    GrassCell grass_cell(const Terrain& terrain, int x, int z);
    void add_water(const World& world, const Terrain* terrain, DrawList& list);
    // Objects farther than `shadow_reach` from the eye cast no shadow.
    void add_mesh_renderers(const std::vector<MeshRenderer*>& renderers, const RenderView& view, float shadow_reach,
                            DrawList& list);
    // Every enabled camera, by depth; a fallback view when the scene has none.
    void camera_views(const World& world, int width, int height, std::vector<RenderView>& views) const;
    // The ground as drawn at a world point: the terrain, banked up to ground slabs and dipped under water.
    float shaped_height(const Terrain& terrain, Vec3 world) const;
    Vec4 ground_colour(Vec3 world, Vec3 normal) const;
    int mesh_for(Primitive primitive, Vec3 position);
    void make_meshes();

    SceneRenderer& renderer_;
    TextureCache& textures_;
    AnimalModels animals_;
    std::vector<Area> water_, slabs_;
    // The terrain mesh, rebuilt when the terrain's heights or the areas on it change.
    std::shared_ptr<const HeightField> terrain_field_;
    std::vector<float> terrain_layout_;
    int terrain_mesh_ = -1;
    // The land beyond the terrain's edge out to the horizon, coarse, made with the terrain's mesh.
    int far_land_mesh_ = -1;
    std::map<const GameObject*, WaterMesh> water_meshes_;
    std::unordered_map<int64_t, GrassCell> grass_cells_;
    // Meshes of the renderer's own, made once.
    int pine_mesh_[2] = {-1, -1}, broadleaf_mesh_[2] = {-1, -1};
    int bush_mesh_ = -1, grass_mesh_ = -1;
    std::array<int, 3> flower_meshes_{};
    std::array<int, 4> rock_meshes_{};
    std::map<Primitive, int> prop_meshes_;
};

}  // namespace wc
