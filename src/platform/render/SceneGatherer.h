#pragma once
// Reads what the world holds (terrain, objects' meshes, cameras, the sun) into a DrawList.
#include <memory>
#include <vector>

#include "platform/render/AnimalModels.h"
#include "platform/render/DrawList.h"

namespace wc {

struct HeightField;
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
    void add_ground(DrawList& list);
    void add_terrain(const Terrain& terrain, DrawList& list);
    void add_trees(const Terrain& terrain, const RenderView& view, float shadow_radius, DrawList& list);
    void add_water(const World& world, DrawList& list);
    void add_mesh_renderers(const World& world, const RenderView& view, DrawList& list);
    // Every enabled camera, by depth; a fallback view when the scene has none.
    void camera_views(const World& world, int width, int height, std::vector<RenderView>& views) const;

    SceneRenderer& renderer_;
    TextureCache& textures_;
    AnimalModels animals_;
    // The terrain mesh, rebuilt when the terrain's heights change.
    std::shared_ptr<const HeightField> terrain_field_;
    int terrain_mesh_ = -1;
    // Low-detail shapes for trees, which come in hundreds.
    int trunk_mesh_ = -1, cone_mesh_ = -1, crown_mesh_ = -1;
};

}  // namespace wc
