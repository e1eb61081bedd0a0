#pragma once
// Reads what the world holds (terrain, objects' meshes, cameras, the sun) into a DrawList.
#include <vector>

#include "platform/render/DrawList.h"

namespace wc {

class SceneRenderer;
class World;

class SceneGatherer {
public:
    explicit SceneGatherer(SceneRenderer& renderer) : renderer_(renderer) {}

    void gather(const World& world, int width, int height, DrawList& list, std::vector<RenderView>& views,
                SceneLighting& light);

private:
    void add_ground(DrawList& list);
    RenderView main_view(const World& world, int width, int height) const;

    SceneRenderer& renderer_;
};

}  // namespace wc
