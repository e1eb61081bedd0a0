#pragma once
// Reads what the world holds (terrain, objects' meshes, cameras, the sun) into a DrawList, and dresses
// the ground: its blend of grass, earth, sand and rock, banks up to slabs marked as ground, basins under
// water, grass and flowers near the camera, and trees of several kinds.
#include <array>
#include <map>
#include <memory>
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

private:
    // A level rectangle of the world (water surface, or the top of a ground slab), in world space.
    struct Area {
        Vec3 centre{0};
        Vec2 half{0};
        float top = 0;
        Vec3 colour{1};  // a slab's tint
        // How far a point is outside the rectangle (negative inside), on the ground plane.
        float outside(Vec3 p) const;
    };
    struct WaterMesh {
        int mesh = -1;
        Vec3 centre{0};
        Vec2 half{0};
        float ground = 0;  // the terrain's height when the mesh was made, for its depths
    };

    void find_areas(const World& world);
    void add_ground(DrawList& list);
    void add_terrain(const Terrain& terrain, DrawList& list);
    void add_trees(const Terrain& terrain, const RenderView& view, float shadow_radius, DrawList& list);
    void add_grass(const Terrain& terrain, const RenderView& view, DrawList& list);
    void add_water(const World& world, const Terrain* terrain, DrawList& list);
    void add_mesh_renderers(const World& world, const RenderView& view, DrawList& list);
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
    std::map<const GameObject*, WaterMesh> water_meshes_;
    // Meshes of the renderer's own, made once.
    int pine_mesh_[2] = {-1, -1}, broadleaf_mesh_[2] = {-1, -1};
    int bush_mesh_ = -1, grass_mesh_ = -1;
    std::array<int, 3> flower_meshes_{};
    std::array<int, 4> rock_meshes_{};
    std::map<Primitive, int> prop_meshes_;
};

}  // namespace wc
