/*
 * Draws a frame with OpenGL from the instance batches in a DrawList. One pass from the sun fills a
 * shadow map; then each view draws its animals, opaque surfaces, sky and transparent surfaces,
 * looking shadows up through the same light matrix. A batch names its mesh by index into meshes_,
 * so ids handed out by add_mesh stay valid while the list grows. init has to succeed before
 * render, since it builds the shaders, textures and shadow map used there.
 */
#include "platform/render/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Gl.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WorldMeshes.h"
#include "platform/render/WorldShaders.h"

namespace wc {

namespace {

// Used by both the shadow pass and the colour pass. Terrain comes last, so the depth test can
// reject ground already covered by objects. Water is absent, so a Water batch not marked
// transparent is not drawn.
constexpr Surface kOpaqueOrder[] = {Surface::Lit, Surface::Swaying, Surface::Glowing, Surface::Terrain};
// Transparent batches write no depth, so this order decides what blends over what: water first,
// the rest on top of it.
constexpr Surface kTransparentOrder[] = {Surface::Water, Surface::Lit, Surface::Swaying, Surface::Glowing};

// An orthographic box around the shadow focus, moved in whole texels so shadow edges do not crawl
// as the camera moves.
Mat4 light_matrix(const SceneLighting& light, int map_size) {
    float r = light.shadow_radius;
    // With the sun almost overhead, kUp would be nearly parallel to the view direction and give no
    // usable sideways axis.
    Vec3 up = std::abs(light.sun_direction.y) > 0.99f ? kForward : kUp;
    // The eye stays at the origin, so this matrix only rotates. The texel grid used below
    // therefore moves only when the sun does.
    Mat4 look = glm::lookAtLH(Vec3(0), -light.sun_direction, up);
    Vec3 centre = Vec3(look * Vec4(light.shadow_focus, 1));
    // World size of one shadow texel: a radius of 64 on a 2048 map gives 128 / 2048 = 0.0625. A
    // centre at x = 10.04 then snaps down to 10.0.
    float texel = 2 * r / float(map_size);
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    // Depth reaches three radii either way from the focus, so tall or distant casters between the
    // sun and the box still land in the map.
    Mat4 projection = glm::orthoLH_NO(centre.x - r, centre.x + r, centre.y - r, centre.y + r, centre.z - r * 3,
                                      centre.z + r * 3);
    return projection * look;
}

// The lighting code goes first because GLSL needs functions declared before the fragment code
// calls them.
std::string lit_source(const char* fragment) { return std::string(glsl::kLighting) + fragment; }

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    for (unsigned texture : {white_texture_, ground_texture_, ripple_texture_})
        if (texture) glDeleteTextures(1, &texture);
    if (empty_vao_) glDeleteVertexArrays(1, &empty_vao_);
}

// Stops at the first failure and returns false, leaving later members unbuilt; the destructor
// skips handles that are still zero.
bool SceneRenderer::init(int shadow_map_size, std::string& error) {
    std::string instanced = glsl::surface_vertex(glsl::kInstancedVertex);
    if (!lit_.build("lit", instanced.c_str(), lit_source(glsl::kLitFragment).c_str(), error)) return false;
    if (!terrain_.build("terrain", instanced.c_str(), lit_source(glsl::kTerrainFragment).c_str(), error)) return false;
    if (!water_.build("water", instanced.c_str(), lit_source(glsl::kWaterFragment).c_str(), error)) return false;
    if (!depth_.build("depth", instanced.c_str(), glsl::kDepthFragment, error)) return false;
    if (!sky_.build("sky", glsl::kSkyVertex, lit_source(glsl::kSkyFragment).c_str(), error)) return false;
    if (!skinned_.init(lit_source(glsl::kLitFragment).c_str(), glsl::kDepthFragment, error)) return false;
    shadow_map_size_ = shadow_map_size;
    if (!shadow_.create(shadow_map_size)) {
        error = "the shadow map's framebuffer is incomplete";
        return false;
    }
    const unsigned char white[] = {255, 255, 255, 255};
    // Bound for batches without a texture of their own, so the sampler has a complete texture to
    // read.
    white_texture_ = TextureCache::upload(1, 1, white);
    TileImage ground = make_ground_detail(256), ripples = make_ripples(128);
    ground_texture_ = TextureCache::upload(ground.size, ground.size, ground.rgba.data());
    ripple_texture_ = TextureCache::upload(ripples.size, ripples.size, ripples.rgba.data());
    glGenVertexArrays(1, &empty_vao_);
    // With no meshes added earlier, these take ids 0 to 5 in this order; reordering the list
    // changes which shape an id means.
    for (MeshData shape : {make_box(), make_sphere(), make_cylinder(), make_cone(), make_capsule(), make_quad()})
        add_mesh(shape);
    return true;
}

int SceneRenderer::add_mesh(const MeshData& data) {
    meshes_.push_back(std::make_unique<GpuMesh>());
    meshes_.back()->upload(data);
    return int(meshes_.size()) - 1;
}

// Keeps the id, so batches that use it draw the new shape. An id out of range throws, and so does
// -1, which becomes a huge index.
void SceneRenderer::replace_mesh(int id, const MeshData& data) { meshes_.at(size_t(id))->upload(data); }

// Lit, Swaying and Glowing share one program; draw_batches tells them apart through u_sway and
// u_glow.
Shader& SceneRenderer::shader_for(Surface surface) {
    switch (surface) {
        case Surface::Terrain: return terrain_;
        case Surface::Water: return water_;
        default: return lit_;
    }
}

void SceneRenderer::set_lighting(Shader& shader, const SceneLighting& light, const RenderView& view,
                                 const Mat4& to_light) const {
    shader.set("u_view_projection", view.projection * view.view);
    shader.set("u_light_matrix", to_light);
    // One shadow texel in world units, as in light_matrix, so the offset shrinks as the map gets
    // finer.
    shader.set("u_normal_offset", 2.0f * light.shadow_radius / float(shadow_map_size_));
    shader.set("u_time", light.time);
    // These unit numbers must match the glActiveTexture calls: surface texture on unit 0, shadow
    // map on unit 1.
    shader.set("u_texture", 0);
    shader.set("u_shadow", 1);
    shader.set("u_shadow_texel", 1.0f / float(shadow_map_size_));
    shader.set("u_sun_direction", light.sun_direction);
    shader.set("u_sun_color", light.sun_color);
    shader.set("u_ambient", light.ambient);
    shader.set("u_ground_ambient", light.ground_ambient);
    shader.set("u_eye", view.eye);
    // Fog takes the horizon's colour, so distant land fades into the sky behind it.
    shader.set("u_fog_color", light.sky_horizon);
    shader.set("u_sky_top", light.sky_top);
    shader.set("u_sky_horizon", light.sky_horizon);
    shader.set("u_exposure", light.exposure);
    // The haze is always there; the scene's fog (under water) closes in over it.
    shader.set("u_fog", light.fog ? Vec3(light.fog_start, light.fog_density, 0.9f)
                                  : Vec3(light.haze_start, light.haze_density, 1.0f));
}

void SceneRenderer::draw_batches(const DrawList& list, Shader& shader, bool shadow_pass, bool transparent, Surface surface) {
    for (const auto& [key, instances] : list.batches) {
        if (key.transparent != transparent || key.surface != surface || (shadow_pass && !key.casts_shadow)) continue;
        // Skips batches whose mesh was never made, such as an id of -1.
        if (key.mesh < 0 || size_t(key.mesh) >= meshes_.size()) continue;
        // Set in the shadow pass too, so a swaying plant's shadow moves with it.
        shader.set("u_sway", surface == Surface::Swaying ? 0.12f : 0.0f);
        if (!shadow_pass) {
            shader.set("u_textured", key.texture ? 1 : 0);
            shader.set("u_glow", surface == Surface::Glowing ? 1.0f : 0.0f);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, key.texture ? key.texture : white_texture_);
        }
        meshes_[size_t(key.mesh)]->draw(instances);
    }
}

void SceneRenderer::set_resolution_scale(float scale) { resolution_scale_ = glm::clamp(scale, 0.25f, 1.0f); }

void SceneRenderer::set_shadow_map_size(int size) {
    if (size == shadow_map_size_ || size <= 0) return;
    ShadowMap larger;
    // The new map is made before the old one is given up, so a failure leaves the current map and
    // size in use.
    if (!larger.create(size)) return;
    shadow_.swap(larger);
    // Must change together with the map: light_matrix and set_lighting both derive their texel
    // size from it.
    shadow_map_size_ = size;
}

void SceneRenderer::render(const DrawList& list, const std::vector<RenderView>& in_window, const SceneLighting& light,
                           int window_width, int window_height) {
    // At a lower resolution scale the views are drawn into a smaller picture first.
    std::vector<RenderView> views = in_window;
    // At full scale bind is not even tried; if it fails, the views are drawn at full size straight
    // to the window.
    const bool scaled = resolution_scale_ < 1 && scaled_.bind(std::max(1, int(float(window_width) * resolution_scale_)),
                                                              std::max(1, int(float(window_height) * resolution_scale_)));
    if (scaled)
        for (RenderView& v : views) {
            // At scale 0.5, a view at x = 640 and 640 wide becomes x = 320 and 320 wide. Sizes are
            // kept to at least one pixel.
            v.x = int(float(v.x) * resolution_scale_);
            v.y = int(float(v.y) * resolution_scale_);
            v.width = std::max(1, int(float(v.width) * resolution_scale_));
            v.height = std::max(1, int(float(v.height) * resolution_scale_));
        }
    const int target_width = scaled ? std::max(1, int(float(window_width) * resolution_scale_)) : window_width;
    const int target_height = scaled ? std::max(1, int(float(window_height) * resolution_scale_)) : window_height;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);

    Mat4 to_light = light_matrix(light, shadow_map_size_);
    shadow_.begin();
    // Pushes stored depths slightly away from the sun, so lit surfaces do not shadow themselves
    // through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    depth_.set("u_view_projection", to_light);
    depth_.set("u_light_matrix", to_light);
    depth_.set("u_normal_offset", 0.0f);
    depth_.set("u_time", light.time);
    for (Surface surface : kOpaqueOrder) draw_batches(list, depth_, true, false, surface);
    skinned_.draw(list.animals, true, white_texture_, [&](Shader& shader) {
        shader.set("u_view_projection", to_light);
        shader.set("u_light_matrix", to_light);
        shader.set("u_normal_offset", 0.0f);
    });
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadow_.end(target_width, target_height);
    // The shadow pass drew into its own framebuffer, so the smaller picture has to be bound again.
    if (scaled) glBindFramebuffer(GL_FRAMEBUFFER, scaled_.framebuffer());

    for (const RenderView& view : views) {
        glViewport(view.x, view.y, view.width, view.height);
        // glClear ignores the viewport but obeys the scissor, so this keeps one view from wiping
        // the depth of another. Colour is not cleared: a view without clear_sky draws over what is
        // already there.
        glEnable(GL_SCISSOR_TEST);
        glScissor(view.x, view.y, view.width, view.height);
        glClear(GL_DEPTH_BUFFER_BIT);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_.texture());
        // The animals first: they are near the camera and hide what is behind them.
        skinned_.draw(list.animals, false, white_texture_, [&](Shader& shader) {
            set_lighting(shader, light, view, to_light);
            shader.set("u_glow", 0.0f);
        });
        for (Surface surface : kOpaqueOrder) {
            Shader& shader = shader_for(surface);
            shader.use();
            set_lighting(shader, light, view, to_light);
            // Closed shapes show only their outside; grass blades and the terrain are seen from one
            // side anyway. The meshes wind clockwise as this projection sees them.
            if (surface == Surface::Lit || surface == Surface::Glowing) glEnable(GL_CULL_FACE);
            glFrontFace(GL_CW);
            draw_batches(list, shader, false, false, surface);
            glDisable(GL_CULL_FACE);
        }
        // The sky goes in after the opaque scene, so only the pixels nothing covers are shaded for it.
        if (view.clear_sky) {
            glDepthMask(GL_FALSE);
            sky_.use();
            sky_.set("u_inverse_view_projection", glm::inverse(view.projection * view.view));
            sky_.set("u_eye", view.eye);
            sky_.set("u_sky_top", light.sky_top);
            sky_.set("u_sky_horizon", light.sky_horizon);
            sky_.set("u_sun_disc", light.sun_disc);
            sky_.set("u_sun_glow", light.sun_glow);
            sky_.set("u_night", light.night);
            sky_.set("u_exposure", light.exposure);
            glBindVertexArray(empty_vao_);
            // One triangle with no vertex attributes; core OpenGL still requires a vertex array to
            // be bound, hence the empty one.
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDepthMask(GL_TRUE);
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against opaque depth but do not hide one another.
        glDepthMask(GL_FALSE);
        for (Surface surface : kTransparentOrder) {
            Shader& shader = shader_for(surface);
            shader.use();
            set_lighting(shader, light, view, to_light);
            draw_batches(list, shader, false, true, surface);
        }
        // Needed before the next view, because glClear leaves depth untouched while depth writes
        // are off.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // The scissor would also clip the blit to the last view's rectangle.
    glDisable(GL_SCISSOR_TEST);
    if (scaled) scaled_.blit_to_window(window_width, window_height);
    glViewport(0, 0, window_width, window_height);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace wc
