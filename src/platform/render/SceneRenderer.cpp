#include "platform/render/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Gl.h"
#include "platform/render/TextureCache.h"

namespace wc {

namespace {

const char* kInstancedVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
layout(location = 8) in vec4 a_tint;
uniform mat4 u_view_projection;
uniform mat4 u_light_matrix;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_light;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(a_model) * a_normal;
    v_uv = a_uv;
    v_color = a_color * a_tint;
    v_light = u_light_matrix * world;
    gl_Position = u_view_projection * world;
}
)";

const char* kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_light;
uniform sampler2D u_texture;
uniform bool u_textured;  // most surfaces are plain colours; they skip the lookup
uniform highp sampler2DShadow u_shadow;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_eye;
uniform vec3 u_fog_color;
uniform vec3 u_fog;  // start, end, on (1) or off (0)
out vec4 frag_color;

float sunlit(vec3 normal) {
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.003 * (1.0 - clamp(dot(normal, u_sun_direction), 0.0, 1.0));
    // One lookup: the sampler compares four texels and blends them (linear filtering).
    return texture(u_shadow, vec3(p.xy, p.z - bias));
}

void main() {
    vec4 base = u_textured ? v_color * texture(u_texture, v_uv) : v_color;
    vec3 normal = normalize(v_normal);
    float diffuse = max(dot(normal, u_sun_direction), 0.0);
    if (diffuse > 0.0) diffuse *= sunlit(normal);
    vec3 color = base.rgb * (u_ambient + u_sun_color * diffuse);
    float fog = u_fog.z * clamp((distance(v_world, u_eye) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
    frag_color = vec4(mix(color, u_fog_color, fog), base.a);
}
)";

const char* kDepthFragment = R"(
out vec4 frag_color;
void main() { frag_color = vec4(1.0); }
)";

// A triangle over the whole view, coloured from horizon to zenith by the view ray.
const char* kSkyVertex = R"(
uniform mat4 u_inverse_view_projection;
out vec3 v_ray;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far_point = u_inverse_view_projection * vec4(corner, 1.0, 1.0);
    v_ray = far_point.xyz / far_point.w;
    gl_Position = vec4(corner, 0.9999, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 v_ray;
uniform vec3 u_eye;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
out vec4 frag_color;
void main() {
    float up = normalize(v_ray - u_eye).y;
    frag_color = vec4(mix(u_sky_horizon, u_sky_top, clamp(up * 1.6, 0.0, 1.0)), 1.0);
}
)";

Mat4 light_matrix(const SceneLighting& light) {
    Vec3 centre = light.shadow_focus;
    float r = light.shadow_radius;
    Vec3 eye = centre + light.sun_direction * (r * 3);
    Vec3 up = std::abs(light.sun_direction.y) > 0.99f ? kForward : kUp;
    return glm::orthoLH_NO(-r, r, -r, r, 0.0f, r * 6) * glm::lookAtLH(eye, centre, up);
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    if (white_texture_) glDeleteTextures(1, &white_texture_);
    if (empty_vao_) glDeleteVertexArrays(1, &empty_vao_);
}

bool SceneRenderer::init(int shadow_map_size, std::string& error) {
    if (!lit_.build("lit", kInstancedVertex, kLitFragment, error)) return false;
    if (!depth_.build("depth", kInstancedVertex, kDepthFragment, error)) return false;
    if (!sky_.build("sky", kSkyVertex, kSkyFragment, error)) return false;
    if (!skinned_.init(kLitFragment, kDepthFragment, error)) return false;
    if (!shadow_.create(shadow_map_size)) {
        error = "the shadow map's framebuffer is incomplete";
        return false;
    }
    const unsigned char white[] = {255, 255, 255, 255};
    white_texture_ = TextureCache::upload(1, 1, white);
    glGenVertexArrays(1, &empty_vao_);
    for (MeshData shape : {make_box(), make_sphere(), make_cylinder(), make_cone(), make_capsule(), make_quad()})
        add_mesh(shape);
    return true;
}

int SceneRenderer::add_mesh(const MeshData& data) {
    meshes_.push_back(std::make_unique<GpuMesh>());
    meshes_.back()->upload(data);
    return int(meshes_.size()) - 1;
}

void SceneRenderer::replace_mesh(int id, const MeshData& data) { meshes_.at(size_t(id))->upload(data); }

void SceneRenderer::draw_batches(const DrawList& list, Shader& shader, bool shadow_pass, bool transparent) {
    for (const auto& [key, instances] : list.batches) {
        if (key.transparent != transparent || (shadow_pass && !key.casts_shadow)) continue;
        if (key.mesh < 0 || size_t(key.mesh) >= meshes_.size()) continue;
        if (!shadow_pass) {
            shader.set("u_textured", key.texture ? 1 : 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, key.texture ? key.texture : white_texture_);
        }
        meshes_[size_t(key.mesh)]->draw(instances);
    }
}

void SceneRenderer::render(const DrawList& list, const std::vector<RenderView>& views, const SceneLighting& light,
                           int window_width, int window_height) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);

    Mat4 to_light = light_matrix(light);
    shadow_.begin();
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    auto from_light = [&](Shader& shader) {
        shader.set("u_view_projection", to_light);
        shader.set("u_light_matrix", to_light);
    };
    depth_.use();
    from_light(depth_);
    draw_batches(list, depth_, true, false);
    skinned_.draw(list.animals, true, white_texture_, from_light);
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadow_.end(window_width, window_height);

    for (const RenderView& view : views) {
        glViewport(view.x, view.y, view.width, view.height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(view.x, view.y, view.width, view.height);
        glClear(GL_DEPTH_BUFFER_BIT);
        Mat4 view_projection = view.projection * view.view;
        auto lit_from_view = [&](Shader& shader) {
            shader.set("u_view_projection", view_projection);
            shader.set("u_light_matrix", to_light);
            shader.set("u_texture", 0);
            shader.set("u_shadow", 1);
            shader.set("u_sun_direction", light.sun_direction);
            shader.set("u_sun_color", light.sun_color);
            shader.set("u_ambient", light.ambient);
            shader.set("u_eye", view.eye);
            shader.set("u_fog_color", light.sky_horizon);
            shader.set("u_fog", Vec3(light.fog_start, light.fog_end, light.fog ? 1.0f : 0.0f));
        };
        lit_.use();
        lit_from_view(lit_);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_.texture());
        draw_batches(list, lit_, false, false);
        skinned_.draw(list.animals, false, white_texture_, lit_from_view);
        // The sky goes in after the opaque scene, so only the pixels nothing covers are shaded for it.
        if (view.clear_sky) {
            glDepthMask(GL_FALSE);
            sky_.use();
            sky_.set("u_inverse_view_projection", glm::inverse(view_projection));
            sky_.set("u_eye", view.eye);
            sky_.set("u_sky_top", light.sky_top);
            sky_.set("u_sky_horizon", light.sky_horizon);
            glBindVertexArray(empty_vao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDepthMask(GL_TRUE);
        }
        lit_.use();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        draw_batches(list, lit_, false, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, window_width, window_height);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace wc
