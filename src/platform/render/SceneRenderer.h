#pragma once
// Draws a DrawList: a shadow pass from the key light, then per view the opaque scene (objects, then the
// terrain, so what stands on it hides ground before it is shaded), the sky where nothing was drawn, and
// the transparent surfaces (water, glows) last.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/ScaledTarget.h"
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
    // Textures the renderer makes for the terrain's detail and the water's ripples.
    unsigned ground_texture() const { return ground_texture_; }
    unsigned ripple_texture() const { return ripple_texture_; }

    void render(const DrawList& list, const std::vector<RenderView>& views, const SceneLighting& light, int window_width,
                int window_height);

    // The share of the window's pixels the 3D view is drawn at (0.25..1), stretched to the window.
    void set_resolution_scale(float scale);
    float resolution_scale() const { return resolution_scale_; }
    // A shadow map of a new size (the picture's detail); the old one stays if the new cannot be made.
    void set_shadow_map_size(int size);
    int shadow_map_size() const { return shadow_map_size_; }

    // Puts the light, fog and shadow uniforms of kLighting into `shader` (already in use).
    void set_lighting(Shader& shader, const SceneLighting& light, const RenderView& view, const Mat4& to_light) const;

private:
    void draw_batches(const DrawList& list, Shader& shader, bool shadow_pass, bool transparent, Surface surface);
    Shader& shader_for(Surface surface);

    std::vector<std::unique_ptr<GpuMesh>> meshes_;
    Shader lit_, terrain_, water_, depth_, sky_;
    ShadowMap shadow_;
    ScaledTarget scaled_;
    float resolution_scale_ = 1;
    SkinnedMeshes skinned_;
    int shadow_map_size_ = 1024;
    unsigned white_texture_ = 0, ground_texture_ = 0, ripple_texture_ = 0;
    unsigned empty_vao_ = 0;
};

}  // namespace wc
