#include "platform/render/SceneGatherer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cctype>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/graphics/DirectionalLight.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/SceneRenderer.h"
#include "platform/terrain/Environment.h"
#include "platform/terrain/Terrain.h"

namespace wc {

namespace {

constexpr float kFieldOfView = 60;
constexpr float kNear = 0.3f, kFar = 1000;
// The rendered grid is at most this many cells a side; the collider keeps the full detail.
constexpr int kMaxTerrainCells = 128;

// Sand by the water, grass, then rock and snow with height; steep slopes show rock.
Vec4 ground_colour(float height01, Vec3 normal) {
    Vec3 sand{0.76f, 0.70f, 0.50f}, grass{0.33f, 0.52f, 0.22f}, meadow{0.45f, 0.58f, 0.26f}, rock{0.48f, 0.45f, 0.42f},
        snow{0.93f, 0.94f, 0.96f};
    Vec3 c = glm::mix(sand, grass, glm::smoothstep(0.04f, 0.10f, height01));
    c = glm::mix(c, meadow, glm::smoothstep(0.25f, 0.45f, height01));
    c = glm::mix(c, rock, glm::smoothstep(0.55f, 0.75f, height01));
    c = glm::mix(c, snow, glm::smoothstep(0.85f, 0.95f, height01));
    c = glm::mix(c, rock, glm::smoothstep(0.80f, 0.65f, normal.y));
    return Vec4(c, 1);
}

// Whether a sphere may show in the view (tested against the clip volume with a margin).
bool maybe_visible(const Mat4& view_projection, Vec3 centre, float radius) {
    Vec4 c = view_projection * Vec4(centre, 1);
    float r = radius * 1.5f;
    return c.w > -r && c.x > -c.w - r * 2 && c.x < c.w + r * 2 && c.y > -c.w - r * 2 && c.y < c.w + r * 2;
}

bool is_conifer(const std::string& prototype) {
    std::string name = prototype;
    for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return name.find("pine") != std::string::npos || name.find("fir") != std::string::npos ||
           name.find("spruce") != std::string::npos;
}

Mat4 view_matrix(Vec3 eye, Quat rotation) {
    return glm::lookAtLH(eye, eye + rotation * kForward, rotation * kUp);
}

}  // namespace

void SceneGatherer::camera_views(const World& world, int width, int height, std::vector<RenderView>& views) const {
    std::vector<Camera*> cameras = world.find_objects_of_type<Camera>();
    std::erase_if(cameras, [](Camera* c) { return !c->enabled(); });
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (const Camera* camera : cameras) {
        RenderView view;
        view.x = int(camera->viewport_position.x * float(width));
        view.y = int(camera->viewport_position.y * float(height));
        view.width = std::max(1, int(camera->viewport_size.x * float(width)));
        view.height = std::max(1, int(camera->viewport_size.y * float(height)));
        view.projection = glm::perspectiveLH_NO(glm::radians(camera->field_of_view), float(view.width) / float(view.height),
                                                camera->near_clip, camera->far_clip);
        view.eye = camera->transform().position();
        view.view = view_matrix(view.eye, camera->transform().rotation());
        views.push_back(view);
    }
    if (!views.empty()) return;
    // No camera in the scene: look over the origin from behind and above.
    RenderView view;
    view.width = width;
    view.height = height;
    view.projection = glm::perspectiveLH_NO(glm::radians(kFieldOfView), float(width) / float(std::max(height, 1)), kNear, kFar);
    view.eye = Vec3(0, 6, -14);
    view.view = glm::lookAtLH(view.eye, Vec3(0, 1, 0), kUp);
    views.push_back(view);
}

void SceneGatherer::add_ground(DrawList& list) {
    Mat4 model = glm::scale(Mat4(1), Vec3(2000, 1, 2000));
    list.add({int(Shape::Quad), 0, false, false}, model, Vec4(0.36f, 0.52f, 0.26f, 1));
}

void SceneGatherer::add_terrain(const Terrain& terrain, DrawList& list) {
    const auto& field = terrain.height_field();
    if (!field || !field->valid()) return;
    if (field != terrain_field_) {
        int cells = std::min(field->resolution - 1, kMaxTerrainCells);
        float size_x = field->size.x, size_z = field->size.z, top = std::max(field->size.y, 1e-3f);
        auto height = [&](float x, float z) {
            return field->sample_height(x * size_x / size_z, z);
        };
        // The grid builder works on a square; the x axis is stretched back by the model matrix.
        MeshData mesh = make_height_grid(cells, size_z, height, [&](float h, Vec3 n) { return ground_colour(h / top, n); });
        if (terrain_mesh_ < 0) terrain_mesh_ = renderer_.add_mesh(mesh);
        else renderer_.replace_mesh(terrain_mesh_, mesh);
        terrain_field_ = field;
    }
    Mat4 model = glm::translate(Mat4(1), terrain.transform().position()) *
                 glm::scale(Mat4(1), Vec3(field->size.x / std::max(field->size.z, 1e-3f), 1, 1));
    list.add({terrain_mesh_, 0, false, false}, model, Vec4(1));
}

void SceneGatherer::add_trees(const Terrain& terrain, const RenderView& view, float shadow_radius, DrawList& list) {
    if (trunk_mesh_ < 0) {
        trunk_mesh_ = renderer_.add_mesh(make_cylinder(6));
        cone_mesh_ = renderer_.add_mesh(make_cone(8));
        crown_mesh_ = renderer_.add_mesh(make_sphere(5, 8));
    }
    const Vec4 bark{0.36f, 0.25f, 0.16f, 1};
    const Mat4 view_projection = view.projection * view.view;
    const float max_distance = std::min(terrain.tree_distance, kFar);
    for (const TreeInstance& tree : terrain.tree_instances()) {
        Vec3 base = terrain.tree_world_position(tree);
        float distance_to_eye = glm::distance(base, view.eye);
        if (distance_to_eye > max_distance || !maybe_visible(view_projection, base + Vec3(0, 4, 0), 8)) continue;
        // Far trees are only seen, their shadows would fall outside the shadow map anyway.
        bool shadow = distance_to_eye < shadow_radius * 1.5f;
        bool conifer = tree.prototype_index < int(terrain.tree_prototypes.size())
                           ? is_conifer(terrain.tree_prototypes[size_t(tree.prototype_index)])
                           : tree.prototype_index % 2 == 0;
        float w = tree.width_scale, h = tree.height_scale;
        Mat4 at = glm::rotate(glm::translate(Mat4(1), base), tree.rotation, kUp);
        Vec4 leaves = Vec4(tree.color.r, tree.color.g, tree.color.b, 1) *
                      (conifer ? Vec4(0.16f, 0.36f, 0.18f, 1) : Vec4(0.30f, 0.50f, 0.20f, 1));
        list.add({trunk_mesh_, 0, shadow}, glm::scale(glm::translate(at, Vec3(0, 1.5f * h, 0)), Vec3(0.35f * w, 3 * h, 0.35f * w)), bark);
        if (conifer)
            list.add({cone_mesh_, 0, shadow}, glm::scale(glm::translate(at, Vec3(0, 5 * h, 0)), Vec3(3.2f * w, 7 * h, 3.2f * w)), leaves);
        else
            list.add({crown_mesh_, 0, shadow}, glm::scale(glm::translate(at, Vec3(0, 4.5f * h, 0)), Vec3(4.5f * w, 3.8f * h, 4.5f * w)), leaves);
    }
}

static_assert(int(Primitive::Quad) == int(Shape::Quad), "mesh renderers name the built-in shapes by their order");

Mat4 object_matrix(const Transform& t) {
    return glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation()) * glm::scale(Mat4(1), t.lossy_scale());
}

void SceneGatherer::add_mesh_renderers(const World& world, const RenderView& view, DrawList& list) {
    const Mat4 view_projection = view.projection * view.view;
    for (const MeshRenderer* r : world.find_objects_of_type<MeshRenderer>()) {
        if (!r->enabled()) continue;
        const Transform& t = r->transform();
        Vec3 scale = t.lossy_scale();
        float radius = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z), 0.5f});
        if (!maybe_visible(view_projection, t.position(), radius)) continue;
        const Material& m = r->material;
        Vec4 tint(m.color.r, m.color.g, m.color.b, m.color.a);
        Mat4 model = object_matrix(t);
        if (r->mesh == Primitive::Animal) {
            list.animals.push_back(animals_.instance(*r, model, tint, r->cast_shadows, view.eye));
            continue;
        }
        DrawKey key{0, textures_.get(m.main_texture), r->cast_shadows, m.transparent || m.color.a < 0.999f};
        key.mesh = int(r->mesh);  // the built-in shapes share the primitives' order
        list.add(key, model, tint);
    }
}

void SceneGatherer::add_water(const World& world, DrawList& list) {
    for (const GameObject* water : world.find_all_with_tag("Water")) {
        Vec3 scale = water->transform().lossy_scale();
        Vec3 size{std::max(scale.x, 6.0f), 1, std::max(scale.z, 6.0f)};
        Mat4 model = glm::scale(glm::translate(Mat4(1), water->transform().position() + Vec3(0, 0.05f, 0)), size);
        list.add({int(Shape::Quad), 0, false, true}, model, Vec4(0.18f, 0.42f, 0.62f, 0.72f));
    }
}

void SceneGatherer::gather(const World& world, int width, int height, DrawList& list, std::vector<RenderView>& views,
                           SceneLighting& light) {
    light = SceneLighting{};  // each scene lights itself; one without a sun keeps the default
    list.clear();
    views.clear();
    camera_views(world, width, height, views);
    if (const Terrain* terrain = Terrain::active()) {
        add_terrain(*terrain, list);
        add_trees(*terrain, views.front(), light.shadow_radius, list);
    } else {
        add_ground(list);
    }
    add_water(world, list);
    add_mesh_renderers(world, views.front(), list);
    light.fog = environment().fog();
    if (const DirectionalLight* sun = DirectionalLight::active()) {
        light.sun_direction = sun->towards_light();
        // Below the horizon the sun lights nothing; near it, it fades.
        float height = glm::clamp(light.sun_direction.y * 4.0f, 0.0f, 1.0f);
        light.sun_color = Vec3(sun->color.r, sun->color.g, sun->color.b) * (sun->intensity * height);
    }
    // Shadows matter most just ahead of the camera.
    const RenderView& main = views.front();
    Vec3 ahead = glm::inverse(glm::mat3(main.view)) * kForward;
    light.shadow_focus = main.eye + normalized(Vec3(ahead.x, 0, ahead.z)) * (light.shadow_radius * 0.6f);
}

}  // namespace wc
