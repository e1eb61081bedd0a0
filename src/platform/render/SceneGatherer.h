#pragma once
// Reads what the world holds (terrain, objects' meshes, cameras, the sun) into a DrawList.
#include <memory>
#include <vector>

#include "platform/render/DrawList.h"

namespace wc {

struct HeightField;
class SceneRenderer;
class Terrain;
class World;

class SceneGatherer {
public:
    explicit SceneGatherer(SceneRenderer& renderer) : renderer_(renderer) {}

    void gather(const World& world, int width, int height, DrawList& list, std::vector<RenderView>& views,
                SceneLighting& light);

private:
    void add_ground(DrawList& list);
    void add_terrain(const Terrain& terrain, DrawList& list);
    void add_trees(const Terrain& terrain, const RenderView& view, float shadow_radius, DrawList& list);
    void add_water(const World& world, DrawList& list);
    RenderView main_view(const World& world, int width, int height) const;

    SceneRenderer& renderer_;
    // The terrain mesh, rebuilt when the terrain's heights change.
    std::shared_ptr<const HeightField> terrain_field_;
    int terrain_mesh_ = -1;
    // Low-detail shapes for trees, which come in hundreds.
    int trunk_mesh_ = -1, cone_mesh_ = -1, crown_mesh_ = -1;
};

}  // namespace wc
