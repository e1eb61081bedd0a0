/*
 * Turns the world into one frame's draw list, camera views and lighting. The views and the water
 * and slab areas are found first, because the later steps cull against the first view and shape
 * the ground around those areas. Terrain, grass and water all take their heights from the same
 * shaped ground, so they meet. Costly results such as terrain meshes, grass cells and water grids
 * are kept between frames, mostly in coordinates relative to the terrain, so that moving the whole
 * world does not rebuild them.
 */
#include "platform/render/SceneGatherer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/graphics/DirectionalLight.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Daylight.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WorldMeshes.h"
#include "platform/terrain/Environment.h"
#include "platform/terrain/Terrain.h"

namespace wc {

namespace {

constexpr float kFieldOfView = 60;
// Both serve the fallback view used when no camera is enabled; kFar also caps how far away trees
// are gathered.
constexpr float kNear = 0.3f, kFar = 1000;
// The rendered grid is at most this many cells a side; the collider keeps the full detail.
constexpr int kMaxTerrainCells = 128;
constexpr int kAnimalUploadsPerFrame = 2;
// Grass grows on a grid of this cell size out to this distance from the camera (or the terrain's
// detail distance, if nearer).
constexpr float kGrassCell = 0.6f, kGrassDistance = 22;
// Banks up to ground slabs are at most this steep (the rise over the run).
constexpr float kBankSlope = 0.7f;

// Whether a sphere may show in the view (tested against the clip volume with a margin).
bool maybe_visible(const Mat4& view_projection, Vec3 centre, float radius) {
    // Clip-space w grows with the distance ahead of the eye, so the bounds on x and y widen with
    // it. At w = 10 a radius of 2 gives r = 3, and x may reach 16 either way. There is no
    // far-plane test: callers limit distance themselves.
    Vec4 c = view_projection * Vec4(centre, 1);
    float r = radius * 1.5f;
    return c.w > -r && c.x > -c.w - r * 2 && c.x < c.w + r * 2 && c.y > -c.w - r * 2 && c.y < c.w + r * 2;
}

Mat4 view_matrix(Vec3 eye, Quat rotation) { return glm::lookAtLH(eye, eye + rotation * kForward, rotation * kUp); }

// Scales first, then rotates, then moves; another order would stretch along the world's axes or
// swing the object around the origin.
Mat4 object_matrix(const Transform& t) {
    return glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation()) * glm::scale(Mat4(1), t.lossy_scale());
}

}  // namespace

static_assert(int(Primitive::Quad) == int(Shape::Quad), "mesh renderers name the built-in shapes by their order");

// Signed distance on the ground plane to the turned rectangle: positive outside, negative inside,
// height ignored. With half = (2, 3) and no yaw, a point 5 along X gives d = (3, -3) and a result
// of 3; the centre gives -2.
float SceneGatherer::Area::outside(Vec3 p) const {
    float c = std::cos(yaw), s = std::sin(yaw), x = p.x - centre.x, z = p.z - centre.z;
    Vec2 d = glm::abs(Vec2(c * x - s * z, s * x + c * z)) - half;
    return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
}

// Height of the tilted top plane above or below p, carried on past the slab's edges. With up =
// (-0.6, 0.8, 0), 4 units along X lie 3 above the centre. The lower limit on up.y keeps the
// division finite.
float SceneGatherer::Area::top_at(Vec3 p) const {
    return top - (up.x * (p.x - centre.x) + up.z * (p.z - centre.z)) / std::max(up.y, 0.1f);
}

void SceneGatherer::make_meshes() {
    // The grass id doubles as the mark that everything here was made, so the meshes are added on
    // the first gather only.
    if (grass_mesh_ >= 0) return;
    for (int detail : {0, 1}) {
        pine_mesh_[detail] = renderer_.add_mesh(make_pine(detail));
        broadleaf_mesh_[detail] = renderer_.add_mesh(make_broadleaf(detail));
    }
    bush_mesh_ = renderer_.add_mesh(make_bush());
    grass_mesh_ = renderer_.add_mesh(make_grass_clump());
    const Vec3 petals[] = {{0.95f, 0.95f, 0.9f}, {0.95f, 0.55f, 0.75f}, {0.6f, 0.55f, 0.95f}};
    for (size_t i = 0; i < flower_meshes_.size(); ++i) flower_meshes_[i] = renderer_.add_mesh(make_flower(petals[i]));
    for (size_t i = 0; i < rock_meshes_.size(); ++i) rock_meshes_[i] = renderer_.add_mesh(make_rock(uint32_t(i) + 1));
    const std::pair<Primitive, MeshData> props[] = {
        {Primitive::Crag, make_crag(3)},  {Primitive::Meat, make_meat()},       {Primitive::Coin, make_coin()},
        {Primitive::Bolt, make_bolt()},   {Primitive::Arrow, make_arrow()},     {Primitive::Spikes, make_spikes()},
        {Primitive::Flame, make_flame()}, {Primitive::Crystal, make_crystal()}, {Primitive::Marker, make_marker()}};
    for (const auto& [primitive, mesh] : props) prop_meshes_[primitive] = renderer_.add_mesh(mesh);
}

// Primitives with no mesh of their own fall back to the box.
int SceneGatherer::mesh_for(Primitive primitive, Vec3 position) {
    if (int(primitive) <= int(Primitive::Quad)) return int(primitive);  // the built-in shapes share the order
    if (primitive == Primitive::Rock)
        return rock_meshes_[size_t(hash01(int(std::floor(position.x)), int(std::floor(position.z)), 9) * 3.999f)];
    auto found = prop_meshes_.find(primitive);
    return found == prop_meshes_.end() ? int(Shape::Box) : found->second;
}

// Leaves at least one view in an empty `views`, which gather() relies on when it takes the front
// one. Cameras are ordered by rising depth, and equal depths keep the order they were found in.
void SceneGatherer::camera_views(const World& world, int width, int height, std::vector<RenderView>& views) const {
    std::vector<Camera*> cameras = world.find_objects_of_type<Camera>();
    std::erase_if(cameras, [](Camera* c) { return !c->enabled(); });
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (const Camera* camera : cameras) {
        RenderView view;
        view.x = int(camera->viewport_position.x * float(width));
        view.y = int(camera->viewport_position.y * float(height));
        // Viewports are fractions of the window: a width of 0.5 in a 1280 pixel window gives 640.
        // At least one pixel is kept so the aspect ratio never divides by zero.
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
    view.projection = glm::perspectiveLH_NO(glm::radians(kFieldOfView), float(width) / float(std::max(height, 1)), kNear,
                                            kFar);
    view.eye = Vec3(0, 6, -14);
    view.view = glm::lookAtLH(view.eye, Vec3(0, 1, 0), kUp);
    views.push_back(view);
}

// Water surfaces from objects tagged "Water" (their box collider's top), and ground slabs from mesh
// renderers shaded as ground that lie level.
void SceneGatherer::find_areas(const World& world, const std::vector<MeshRenderer*>& renderers) {
    // Both lists are rebuilt each frame. add_water() walks the tagged objects again and pairs them
    // with water_ by position, so both loops must skip the same objects.
    water_.clear();
    slabs_.clear();
    for (const GameObject* water : world.find_all_with_tag("Water")) {
        if (!water->active_in_hierarchy()) continue;
        const Transform& t = water->transform();
        Vec3 size = t.lossy_scale();
        Vec3 centre = t.position();
        if (const auto* box = water->get_component<BoxCollider>()) {
            size *= box->size();
            // The collider's centre is in the object's own space, so it is scaled and then rotated
            // before being added to the position.
            centre += t.rotation() * (box->center() * t.lossy_scale());
        }
        water_.push_back({centre, Vec2(size.x, size.z) * 0.5f, centre.y + size.y * 0.5f});
    }
    for (const MeshRenderer* r : renderers) {
        const Transform& t = r->transform();
        // An up.y below 0.5 means a tilt of more than 60 degrees: a wall rather than ground.
        if (!r->enabled() || r->material.shading != Shading::Ground || t.up().y < 0.5f) continue;
        Vec3 size = t.lossy_scale();
        // Follows the slab's own up axis, so on a slope this is the middle of the top face and not
        // the point straight above the centre.
        Vec3 top = t.position() + t.up() * (size.y * 0.5f);
        // The footprint, seen from above: a sloping slab's is a little shorter along its slope.
        Vec2 half = Vec2(size.x * glm::length(Vec2(t.right().x, t.right().z)),
                         size.z * glm::length(Vec2(t.forward().x, t.forward().z))) *
                    0.5f;
        Vec3 forward = t.forward();
        // The yaw comes from the forward axis seen from above, which Area::outside() turns onto
        // its second axis, the one that half.y measures.
        slabs_.push_back({top, half, top.y, Vec3(r->material.color.r, r->material.color.g, r->material.color.b),
                          std::atan2(forward.x, forward.z), t.up()});
    }
}

// The ground as drawn: raised to meet slabs, then lowered under water. Water comes last, so it
// wins where the two overlap.
float SceneGatherer::shaped_height(const Terrain& terrain, Vec3 world) const {
    float h = terrain.sample_height(world);
    // The ground stops 0.03 below a slab's top so the two faces do not flicker through each other.
    // Two units outside a level slab with its top at 5, the bank stands at 5 - 0.03 - 1.4 = 3.57;
    // natural ground above that is left alone.
    for (const Area& slab : slabs_)
        h = std::max(h, slab.top_at(world) - 0.03f - std::max(slab.outside(world), 0.0f) * kBankSlope);
    for (const Area& water : water_) {
        float inside = -water.outside(world);
        // The bed lies at least 0.15 under the surface at the edge and 1.05 from 4 units in. With
        // the surface at 10 and 2 units in, smoothstep gives 0.5 and the limit is 9.4. Ground
        // already deeper stays as it is.
        if (inside > 0) h = std::min(h, water.top - 0.15f - 0.9f * glm::smoothstep(0.0f, 4.0f, inside));
    }
    return h;
}

// Grass, with dry patches and bare earth from low-frequency noise; sand along the water; rock on steep
// slopes. Alpha says how rocky the ground is, for the shader's grain.
Vec4 SceneGatherer::ground_colour(Vec3 world, Vec3 normal) const {
    Vec3 grass{0.38f, 0.53f, 0.25f}, dry{0.64f, 0.6f, 0.36f}, earth{0.5f, 0.4f, 0.28f}, sand{0.84f, 0.76f, 0.55f},
        rock{0.52f, 0.5f, 0.47f};
    // Divides by 38 so dry patches spread over tens of units; the bare-earth noise below is 1.7
    // times finer and taken at another height, so the two do not coincide.
    Vec3 p = world * (1.0f / 38.0f);
    float dryness = glm::smoothstep(0.5f, 0.68f, fractal_noise(Vec3(p.x, 1.5f, p.z), 3));
    float bare = glm::smoothstep(0.64f, 0.76f, fractal_noise(Vec3(p.x * 1.7f, 7.5f, p.z * 1.7f), 3));
    float tone = value_noise(Vec3(world.x * 0.2f, 3.0f, world.z * 0.2f));
    Vec3 c = glm::mix(grass * (0.9f + 0.2f * tone), dry, dryness * 0.8f);
    // The order of the mixes sets what covers what: earth over grass, sand over earth, and rock
    // over everything.
    c = glm::mix(c, earth, bare * 0.85f);
    // Without water the distance stays huge and the sand term comes out as 0.
    float shore = 1e9f;
    for (const Area& water : water_) shore = std::min(shore, water.outside(world));
    // Full sand within 0.6 units of the water and under it, where the distance is negative, fading
    // to none at 3.2.
    float sandy = 1 - glm::smoothstep(0.6f, 3.2f, shore);
    c = glm::mix(c, sand, sandy);
    // A normal.y of 0.87 is a slope of about 30 degrees, where rock begins; at 0.77, about 40
    // degrees, it is complete.
    float rocky = 1 - glm::smoothstep(0.77f, 0.87f, normal.y);
    c = glm::mix(c, rock, rocky);
    return Vec4(c, std::max(rocky, sandy * 0.6f));
}

void SceneGatherer::add_ground(DrawList& list) {
    // The unit quad becomes a plane reaching 1000 units each way from the origin at height 0, used
    // only when no terrain is active.
    Mat4 model = glm::scale(Mat4(1), Vec3(2000, 1, 2000));
    list.add({int(Shape::Quad), renderer_.ground_texture(), false, false, Surface::Terrain}, model,
             Vec4(0.36f, 0.52f, 0.26f, 1));
}

void SceneGatherer::add_terrain(const Terrain& terrain, DrawList& list) {
    const auto& field = terrain.height_field();
    if (!field || !field->valid()) return;
    // What the mesh depends on besides the heights: the areas, relative to the terrain (a world shift
    // moves them together).
    Vec3 origin = terrain.transform().position();
    std::vector<float> layout;
    for (const std::vector<Area>* areas : {&water_, &slabs_})
        for (const Area& a : *areas)
            layout.insert(layout.end(),
                          {a.centre.x - origin.x, a.centre.z - origin.z, a.top - origin.y, a.half.x, a.half.y});
    // The 0.01 tolerance absorbs the rounding that subtracting a shifted origin leaves behind,
    // which would otherwise trigger a full rebuild.
    auto same = [](const std::vector<float>& a, const std::vector<float>& b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](float x, float y) { return std::abs(x - y) < 0.01f; });
    };
    if (field != terrain_field_ || !same(layout, terrain_layout_)) {
        // A field of 513 samples a side has 512 cells and is drawn with 128; one of 65 samples
        // keeps its 64.
        int cells = std::min(field->resolution - 1, kMaxTerrainCells);
        float size_x = field->size.x, size_z = field->size.z;
        // Maps the builder's square grid to the real ground. On a terrain 200 by 100, grid x = 50
        // stands for 100 along X, and the model matrix below applies the same factor of 2.
        auto stretch = [&](Vec3 grid) { return origin + Vec3(grid.x * size_x / size_z, grid.y, grid.z); };
        auto height = [&](float x, float z) { return shaped_height(terrain, stretch(Vec3(x, 0, z))) - origin.y; };
        // The grid builder works on a square; the x axis is stretched back by the model matrix.
        MeshData mesh = make_height_grid(cells, size_z, height,
                                         [&](Vec3 grid, Vec3 n) { return ground_colour(stretch(grid), n); });
        // Replacing under the same id keeps earlier terrain meshes from piling up in the renderer.
        if (terrain_mesh_ < 0) terrain_mesh_ = renderer_.add_mesh(mesh);
        else renderer_.replace_mesh(terrain_mesh_, mesh);
        MeshData far = make_far_land(terrain.size, terrain.edge_height,
                                     [&](Vec3 at, Vec3 n) { return ground_colour(at + origin, n); });
        if (far_land_mesh_ < 0) far_land_mesh_ = renderer_.add_mesh(far);
        else renderer_.replace_mesh(far_land_mesh_, far);
        terrain_field_ = field;
        terrain_layout_ = std::move(layout);
        // Grass cells hold heights and tints taken from the old ground, so they must be found
        // again.
        grass_cells_.clear();
    }
    Mat4 model = glm::translate(Mat4(1), origin) *
                 glm::scale(Mat4(1), Vec3(field->size.x / std::max(field->size.z, 1e-3f), 1, 1));
    list.add({terrain_mesh_, renderer_.ground_texture(), false, false, Surface::Terrain}, model, Vec4(1));
    list.add({far_land_mesh_, renderer_.ground_texture(), false, false, Surface::Terrain}, glm::translate(Mat4(1), origin),
             Vec4(1));
}

// The nearest trees (as many as the terrain's full-detail count, within its billboard distance) get
// their full shape, the rest a cheap one; far trees cast no shadow, which would fall outside the map.
// The `faded` ones (indices into the terrain's trees) are drawn see-through.
void SceneGatherer::add_trees(const Terrain& terrain, const RenderView& view, const std::vector<size_t>& faded,
                              float shadow_radius, DrawList& list) {
    const Mat4 view_projection = view.projection * view.view;
    const float max_distance = std::min(terrain.tree_distance, kFar);
    struct Seen {
        const TreeInstance* tree;
        Vec3 base;
        float distance;
    };
    std::vector<Seen> seen;
    for (const TreeInstance& tree : terrain.tree_instances()) {
        Vec3 base = terrain.tree_world_position(tree);
        float distance_to_eye = glm::distance(base, view.eye);
        // The sphere sits 4 above the base with a radius of 8, so a tree whose foot is off screen
        // can still show its crown.
        if (distance_to_eye > max_distance || !maybe_visible(view_projection, base + Vec3(0, 4, 0), 8)) continue;
        seen.push_back({&tree, base, distance_to_eye});
    }
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number.
    size_t full = std::min(seen.size(), size_t(std::max(terrain.tree_maximum_full_lod_count, 0)));
    // Brings the `full` nearest trees to the front without sorting the rest, which is all the
    // detail test below needs.
    std::nth_element(seen.begin(), seen.begin() + ptrdiff_t(full), seen.end(),
                     [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    for (size_t i = 0; i < seen.size(); ++i) {
        const TreeInstance& tree = *seen[i].tree;
        bool shadow = seen[i].distance < shadow_radius * 1.5f;
        int detail = i < full && seen[i].distance < terrain.tree_billboard_distance ? 1 : 0;
        // Varies the brightness from 0.85 to 1.15 by the tree's own stored position, so a tree
        // keeps its shade from frame to frame.
        float tone = 0.85f + 0.3f * hash01(int(tree.position.x * 4096), int(tree.position.z * 4096), 11);
        // The tree's index is recovered from its address, so `seen` must point into the terrain's
        // own array, and that array must not change during this function.
        const bool see_through = std::find(faded.begin(), faded.end(), size_t(&tree - terrain.tree_instances().data())) !=
                                 faded.end();
        Vec4 tint = Vec4(tree.color.r * tone, tree.color.g * tone, tree.color.b * (0.9f + 0.1f * tone),
                         see_through ? 0.3f : 1.0f);
        // Sinks the base by 0.1 so that uneven ground does not show a gap under the trunk.
        Mat4 at = glm::rotate(glm::translate(Mat4(1), seen[i].base - Vec3(0, 0.1f, 0)), tree.rotation, kUp);
        Mat4 model = glm::scale(at, terrain.tree_size(tree));
        switch (terrain.tree_kind(tree)) {
            case TreeKind::Pine: list.add({pine_mesh_[detail], 0, shadow, see_through}, model, tint); break;
            case TreeKind::Broadleaf: list.add({broadleaf_mesh_[detail], 0, shadow, see_through}, model, tint); break;
            case TreeKind::Bush: list.add({bush_mesh_, 0, shadow, see_through}, model, tint); break;
        }
    }
}

// What grows in one cell of the grass grid, found once and kept while the ground stays the same.
SceneGatherer::GrassCell SceneGatherer::grass_cell(const Terrain& terrain, int x, int z) {
    // Packs x into the upper 32 bits and z into the lower. The cast to unsigned stops a negative z
    // from spreading its sign bits over x.
    auto [found, added] = grass_cells_.try_emplace((int64_t(x) << 32) ^ uint32_t(z));
    GrassCell& cell = found->second;
    if (!added) return cell;
    Vec3 origin = terrain.transform().position();
    // The hashes shift the clump within its cell, which hides the regular grid yet gives the same
    // spot every time.
    Vec3 at = origin + Vec3((float(x) + hash01(x, z, 2)) * kGrassCell, 0, (float(z) + hash01(x, z, 3)) * kGrassCell);
    for (const Area& water : water_)
        if (water.outside(at) < 1.5f) return cell;  // nothing grows in or right by the water
    // Stored relative to the terrain's origin, so a cached clump moves along when the world is
    // shifted.
    cell.offset = Vec3(at.x, shaped_height(terrain, at), at.z) - origin;
    cell.thin = hash01(x, z, 1);
    cell.size = 0.8f + 0.7f * hash01(x, z, 4);
    float flower = hash01(x, z, 6);
    // About 6 cells in 100 bear a flower. A hash of 0.05 gives 2.495 and so the third flower; the
    // factor 49.9 keeps the index under 3 for every hash below 0.06.
    cell.mesh = flower < 0.06f ? flower_meshes_[size_t(flower * 49.9f)] : grass_mesh_;
    Vec3 ground = Vec3(ground_colour(at, kUp));
    // Grass standing on a slab takes the slab's colour in place of the terrain's; where slabs
    // overlap, the last one counts.
    for (const Area& slab : slabs_)
        if (slab.outside(at) < 0) ground = slab.colour;
    // Flowers carry their own petal colours, so they get a white tint.
    cell.tint = cell.mesh == grass_mesh_ ? Vec4(ground * (0.85f + 0.3f * hash01(x, z, 7)), 1) : Vec4(1);
    return cell;
}

// Clumps on a grid fixed to the terrain, so they stay put as the camera moves; thinning out with
// distance.
void SceneGatherer::add_grass(const Terrain& terrain, const RenderView& view, DrawList& list) {
    // Bounds the cache as the camera roams. Dropping every cell changes nothing on screen, because
    // each is worked out again from the same hashes and ground.
    if (grass_cells_.size() > 40000) grass_cells_.clear();
    const float reach_distance = std::min(kGrassDistance, terrain.detail_object_distance);
    const Mat4 view_projection = view.projection * view.view;
    Vec3 ahead = glm::inverse(glm::mat3(view.view)) * kForward;
    Vec3 origin = terrain.transform().position();
    // The searched square is centred half the reach ahead of the eye. At a reach of 22 it runs
    // from about 11 behind to 33 ahead, and the distance test cuts off what lies too far.
    Vec3 centre = view.eye + normalized(Vec3(ahead.x, 0, ahead.z)) * (reach_distance * 0.5f) - origin;
    int reach = int(reach_distance / kGrassCell);
    int cx = int(std::floor(centre.x / kGrassCell)), cz = int(std::floor(centre.z / kGrassCell));
    for (int z = cz - reach; z <= cz + reach; ++z)
        for (int x = cx - reach; x <= cx + reach; ++x) {
            Vec3 corner = origin + Vec3(float(x), 0, float(z)) * kGrassCell;
            float distance = glm::distance(Vec2(corner.x, corner.z), Vec2(view.eye.x, view.eye.z));
            // A cheap test on the cell's corner before the cell is looked up or made; the extra
            // cell of slack allows for the shifted position.
            if (distance > reach_distance + kGrassCell) continue;
            GrassCell cell = grass_cell(terrain, x, z);
            if (cell.mesh < 0) continue;
            Vec3 at = origin + cell.offset;
            distance = glm::distance(Vec2(at.x, at.z), Vec2(view.eye.x, view.eye.z));
            // Each clump has a fixed threshold, so clumps drop out one at a time as they recede.
            // With a reach of 22 all stand up to 12.1, those with a threshold of at most 0.5
            // remain at about 17, and practically none at 22.
            if (cell.thin > 1.0f - glm::smoothstep(reach_distance * 0.55f, reach_distance, distance)) continue;
            if (!maybe_visible(view_projection, at, 0.6f)) continue;
            // The thinning hash also turns the clump: up to 40 radians is over six full turns, so
            // the angle shows no visible link to the threshold.
            Mat4 model = glm::scale(glm::rotate(glm::translate(Mat4(1), at), cell.thin * 40.0f, kUp), Vec3(cell.size));
            list.add({cell.mesh, 0, false, false, Surface::Swaying}, model, cell.tint);
        }
}

void SceneGatherer::add_mesh_renderers(const std::vector<MeshRenderer*>& renderers, const RenderView& view,
                                       float shadow_reach, DrawList& list) {
    const Mat4 view_projection = view.projection * view.view;
    // Animals out of view are uploaded a few a frame: all at once made a scene's first frame of play
    // take some 30 ms more. Those in view are uploaded as they are drawn.
    int uploads_left = kAnimalUploadsPerFrame;
    for (const MeshRenderer* r : renderers) {
        if (!r->enabled()) continue;
        // Water is drawn as a surface of its own, not as the box under its tag.
        const GameObject& object = r->game_object();
        const Transform* parent = object.transform().parent();
        if (object.compare_tag("Water") || (parent && parent->game_object().compare_tag("Water"))) continue;
        const Transform& t = r->transform();
        Vec3 scale = t.lossy_scale();
        // Bounds the object by its largest scale, taken without sign because mirrored objects have
        // negative ones, and never by less than 0.5.
        float radius = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z), 0.5f});
        // Comes before the visibility test on purpose, since it is meant for animals that are
        // still out of view. The budget shrinks only when prepare() reports work done.
        if (r->mesh == Primitive::Animal && uploads_left > 0 && animals_.prepare(*r)) --uploads_left;
        if (!maybe_visible(view_projection, t.position(), radius)) continue;
        const Material& m = r->material;
        Vec4 tint(m.color.r, m.color.g, m.color.b, m.color.a);
        // A flash multiplies the lit surface up, so a coat of any colour shows it.
        if (r->flash > 0) tint = Vec4(glm::mix(Vec3(tint), Vec3(3.0f), std::min(r->flash, 1.0f)), tint.a);
        Mat4 model = object_matrix(t);
        // Far objects' shadows would fall outside the shadow map.
        bool shadow = r->cast_shadows && distance(t.position(), view.eye) < shadow_reach + radius;
        // Animals go to a list of their own because each needs its own bone matrices and cannot
        // share an instanced batch.
        if (r->mesh == Primitive::Animal) {
            list.animals.push_back(animals_.instance(*r, model, tint, shadow, view.eye));
            continue;
        }
        DrawKey key{0, textures_.get(m.main_texture), shadow, m.transparent || m.color.a < 0.999f};
        key.surface = m.shading == Shading::Glow     ? Surface::Glowing
                      : m.shading == Shading::Ground ? Surface::Terrain
                                                     : Surface::Lit;
        // Ground slabs use the shared ground texture whatever their material names, so they match
        // the terrain beside them.
        if (key.surface == Surface::Terrain) key.texture = renderer_.ground_texture();
        key.mesh = mesh_for(r->mesh, t.position());
        list.add(key, model, tint);
    }
}

// A grid over each water area whose vertices know their distance to the edge and the depth below, so
// the shader shades deep water dark, foams at the shore and fades out at the area's edge.
void SceneGatherer::add_water(const World& world, const Terrain* terrain, DrawList& list) {
    size_t index = 0;
    for (const GameObject* water : world.find_all_with_tag("Water")) {
        // The index moves on only for active objects, just as find_areas() added them.
        if (!water->active_in_hierarchy() || index >= water_.size()) continue;
        const Area& area = water_[index++];
        float ground = terrain ? terrain->transform().position().y : 0;
        WaterMesh& cached = water_meshes_[water];
        // Measured from the terrain, so a shift of the whole world leaves the cached grid valid.
        Vec3 relative = area.centre - (terrain ? terrain->transform().position() : Vec3(0));
        bool stale = cached.mesh < 0 || glm::distance(cached.centre, relative) > 0.01f ||
                     glm::distance(cached.half, area.half) > 0.01f;
        if (stale) {
            MeshData mesh;
            // Half the extent in units gives cells about 2 units wide: a pond 20 across gets 10.
            // Very small areas still get one cell, and large ones stop at 40 a side.
            int nx = std::clamp(int(area.half.x), 1, 40), nz = std::clamp(int(area.half.y), 1, 40);
            for (int j = 0; j <= nz; ++j)
                for (int i = 0; i <= nx; ++i) {
                    Vec3 local{(float(i) / float(nx) * 2 - 1) * area.half.x, 0,
                               (float(j) / float(nz) * 2 - 1) * area.half.y};
                    Vec3 at = area.centre + local;
                    float edge = -area.outside(at);
                    float depth = terrain ? area.top - shaped_height(*terrain, at) : 1.0f;
                    // The texture coordinates carry the distance in from the edge and the water's
                    // depth here, not a place in a picture; without a terrain the depth is taken
                    // as 1.
                    mesh.vertices.push_back({local, kUp, {edge, depth}, Vec4(1)});
                }
            uint32_t row = uint32_t(nx + 1);
            for (int j = 0; j < nz; ++j)
                for (int i = 0; i < nx; ++i) {
                    uint32_t a = uint32_t(j) * row + uint32_t(i), b = a + row;
                    mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
                }
            if (cached.mesh < 0) cached.mesh = renderer_.add_mesh(mesh);
            else renderer_.replace_mesh(cached.mesh, mesh);
            cached.centre = relative;
            cached.half = area.half;
            cached.ground = ground;
        }
        // The grid's vertices are relative to the area's centre, so only this matrix places them.
        // The 0.02 lift keeps the surface clear of faces level with the water's top.
        Mat4 model = glm::translate(Mat4(1), Vec3(area.centre.x, area.top + 0.02f, area.centre.z));
        list.add({cached.mesh, renderer_.ripple_texture(), false, true, Surface::Water}, model, Vec4(1));
    }
}

// Fills the three outputs from scratch. find_areas() must run before the terrain, grass and water
// steps, which read its lists, and camera_views() before anything that uses the front view.
void SceneGatherer::gather(const World& world, int width, int height, DrawList& list, std::vector<RenderView>& views,
                           SceneLighting& light) {
    light = SceneLighting{};  // each scene lights itself; one without a sun keeps the default
    list.clear();
    views.clear();
    make_meshes();
    camera_views(world, width, height, views);
    const std::vector<MeshRenderer*> renderers = world.find_objects_of_type<MeshRenderer>();
    find_areas(world, renderers);
    const Terrain* terrain = Terrain::active();
    if (terrain) {
        add_terrain(*terrain, list);
        static const std::vector<size_t> kNone;
        const Camera* main = Camera::main(world);
        // Trees that the main camera's follow component reports as faded are drawn see-through;
        // without that component none are.
        const FollowCamera* follow = main ? main->get_component<FollowCamera>() : nullptr;
        add_trees(*terrain, views.front(), follow ? follow->faded_trees() : kNone, light.shadow_radius, list);
        add_grass(*terrain, views.front(), list);
    } else {
        add_ground(list);
    }
    add_water(world, terrain, list);
    add_mesh_renderers(renderers, views.front(), light.shadow_radius * 1.5f, list);
    light.fog = environment(world.engine()).fog();
    // With no active sun, the default direction, a warm white and an intensity of 1 go through
    // daylight() in its place.
    Vec3 towards_sun = light.sun_disc, sun_colour{1.0f, 0.95f, 0.85f};
    float intensity = 1;
    if (const DirectionalLight* sun = DirectionalLight::active(world)) {
        towards_sun = sun->towards_light();
        sun_colour = Vec3(sun->color.r, sun->color.g, sun->color.b);
        intensity = sun->intensity;
    }
    Daylight day = daylight(towards_sun, sun_colour, intensity);
    // The key light may be the moon by night, while sun_disc below keeps pointing at the sun
    // itself.
    light.sun_direction = day.key_direction;
    light.sun_color = day.key_color;
    light.ambient = day.sky_ambient;
    light.ground_ambient = day.ground_ambient;
    light.sky_top = day.sky_top;
    light.sky_horizon = day.sky_horizon;
    light.sun_disc = towards_sun;
    // The glow turns from orange at the horizon to pale yellow once the direction's y reaches a
    // third. It fades as the sun sinks: half strength at y = -0.0625, nothing from -0.125 down.
    light.sun_glow = glm::mix(Vec3(1.0f, 0.45f, 0.15f), Vec3(1.0f, 0.9f, 0.7f), glm::clamp(towards_sun.y * 3, 0.0f, 1.0f)) *
                     glm::clamp(towards_sun.y * 8 + 1, 0.0f, 1.0f);
    light.night = day.night;
    // Wrapped every hour, since a float that kept growing would lose the small steps between
    // frames and make wind and ripples stutter.
    light.time = float(std::fmod(world.engine().time.unscaled_time(), 3600.0));
    // Shadows matter most just ahead of the camera.
    const RenderView& main = views.front();
    Vec3 ahead = glm::inverse(glm::mat3(main.view)) * kForward;
    // Only the heading counts, so looking up or down does not drag the shadowed area along. With a
    // radius of 24 its centre lies 16.8 units ahead of the eye.
    light.shadow_focus = main.eye + normalized(Vec3(ahead.x, 0, ahead.z)) * (light.shadow_radius * 0.7f);
}

}  // namespace wc
