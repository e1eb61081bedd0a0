#pragma once
// Draws a DrawList: a sky, then a shadow pass from the sun and a lit, fogged pass per view.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Shader.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkinnedMeshes.h"

namespace wc {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(int shadow_map_size, std::string& error);
    // A mesh of the renderer's own, for DrawKey::mesh. Built-in shapes come first (int(Shape)).
    int add_mesh(const MeshData& data);
    void replace_mesh(int id, const MeshData& data);
    // An animal's mesh, for SkinnedInstance::mesh.
    int add_skinned_mesh(const SkinnedMeshData& data) { return skinned_.add(data); }

    void render(const DrawList& list, const std::vector<RenderView>& views, const SceneLighting& light,
                int window_width, int window_height);

private:
    void draw_batches(const DrawList& list, Shader& shader, bool shadow_pass, bool transparent);

    std::vector<std::unique_ptr<GpuMesh>> meshes_;
    Shader lit_, depth_, sky_;
    ShadowMap shadow_;
    SkinnedMeshes skinned_;
    unsigned white_texture_ = 0;
    unsigned empty_vao_ = 0;
};

}  // namespace wc
