/*
 * Builds a grid of noise heights and a scatter of trees from one seed, then answers questions
 * about ground height, normals and tree shapes. rebuild() does the building: it fills a new height
 * field, places the trees on it and hands that same field to the object's collider, so sampling
 * and collision share one set of heights. on_built() runs it, and on_awake() does so only when no
 * field exists yet. Enabled terrains are kept in one list shared by all instances, from which
 * active() picks.
 */
#include "platform/terrain/Terrain.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/TerrainCollider.h"

namespace wc {

WC_REGISTER(Terrain, Component, "Terrain") {
    c.field("seed", &Terrain::seed);
    // The heights are resolution^2 samples and every tree is kept and drawn: both are bounded.
    c.field("size", &Terrain::size, Range{0, 10000, true});
    c.field("resolution", &Terrain::resolution, Range{2, 4097});
    c.field("noise_scale", &Terrain::noise_scale, Range{0, 1e5, true});
    c.field("octaves", &Terrain::octaves, Range{1, 16});
    c.field("persistence", &Terrain::persistence, Range{0, 1});
    c.field("edge_width", &Terrain::edge_width, Range{0, 10000});
    c.field("edge_height", &Terrain::edge_height, Range{0, 10000});
    c.field("tree_count", &Terrain::tree_count, Range{0, 20000});
    c.field("tree_prototypes", &Terrain::tree_prototypes);
    c.field("tree_distance", &Terrain::tree_distance);
    c.field("tree_billboard_distance", &Terrain::tree_billboard_distance);
    c.field("tree_cross_fade_length", &Terrain::tree_cross_fade_length);
    c.field("tree_maximum_full_lod_count", &Terrain::tree_maximum_full_lod_count, Range{0, 20000});
    c.field("detail_object_distance", &Terrain::detail_object_distance);
    c.field("heightmap_pixel_error", &Terrain::heightmap_pixel_error);
    c.field("heightmap_maximum_lod", &Terrain::heightmap_maximum_lod, Range{0, 16});
    c.field("basemap_distance", &Terrain::basemap_distance);
    c.method("rebuild", &Terrain::rebuild);
}

namespace {

// Kept in order of enabling, so active() gives the terrain enabled longest, and disabling that one
// passes the role to the next.
std::vector<Terrain*>& enabled_terrains() {
    static std::vector<Terrain*> list;
    return list;
}

// Gradient noise of about -1..1 on a lattice whose gradients come from the seed.
class GradientNoise {
public:
    explicit GradientNoise(uint32_t seed) : seed_(seed) {}

    // Blends the gradients of the four surrounding lattice corners. Each corner adds nothing at
    // its own position, so the result is 0 wherever x and y are both whole. Unit gradients reach
    // about 0.707 at most, which the last factor stretches to 1.
    float at(float x, float y) const {
        // Floor, not a plain cast, keeps negative coordinates in the right cell: -0.25 belongs to
        // cell -1 with fraction 0.75, where a cast would give cell 0 and fraction -0.25.
        int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        float fx = x - float(x0), fy = y - float(y0);
        float u = fade(fx), v = fade(fy);
        float a = mix(dot(x0, y0, fx, fy), dot(x0 + 1, y0, fx - 1, fy), u);
        float b = mix(dot(x0, y0 + 1, fx, fy - 1), dot(x0 + 1, y0 + 1, fx - 1, fy - 1), u);
        return mix(a, b, v) * 1.4142135f;
    }

private:
    // Runs from 0 to 1 with no slope at either end, so neighbouring cells join without a crease.
    static float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static float mix(float a, float b, float t) { return a + (b - a) * t; }
    float dot(int ix, int iy, float dx, float dy) const {
        // The gradient depends only on the seed and the corner, so cells that share a corner agree
        // on it. Unsigned arithmetic lets the products wrap harmlessly, and the low 16 bits then
        // choose one of 65536 directions.
        uint32_t h = seed_ ^ (uint32_t(ix) * 0x8da6b343u) ^ (uint32_t(iy) * 0xd8163841u);
        h = (h ^ (h >> 13)) * 0x5bd1e995u;
        h ^= h >> 15;
        float angle = float(h & 0xffffu) * (6.2831853f / 65536.0f);
        return std::cos(angle) * dx + std::sin(angle) * dy;
    }
    uint32_t seed_;
};

// The ridge along the edge: a cliff steepest at its foot (too steep for any walker, so the walkable
// ground ends there), flattening to a ragged crest at the very edge, its height and reach varied by
// noise so it reads as rock rather than a wall.
float edge_rise(const GradientNoise& noise, Vec3 size, float edge_width, float edge_height, float x, float z) {
    if (edge_width <= 0 || edge_height <= 0) return 0;
    float from_edge = std::min(std::min(x, size.x - x), std::min(z, size.z - z));
    float along = (x + z) * 0.045f;
    // With noise in -1..1 the reach varies between 0.6 and 1.0 of edge_width, so the ridge never
    // comes further in than edge_width.
    float reach = edge_width * (0.8f + 0.2f * noise.at(along, 3.7f));
    if (from_edge >= reach) return 0;
    // t is 0 at the ridge's foot and 1 at the edge. t * (2 - t) climbs fastest at the foot:
    // halfway in, t = 0.5 already gives 0.75 of the crest. The noise factor stays within 0.5..1,
    // so edge_height is the upper limit.
    float t = 1 - std::max(from_edge, 0.0f) / reach;
    return edge_height * t * (2 - t) * (0.75f + 0.25f * noise.at(x * 0.06f + 41.0f, z * 0.06f - 13.0f));
}

}  // namespace

Terrain* Terrain::active() {
    auto& list = enabled_terrains();
    return list.empty() ? nullptr : list.front();
}

void Terrain::rebuild() {
    auto field = std::make_shared<HeightField>();
    field->resolution = std::clamp(resolution, 2, 4097);
    field->size = glm::max(size, Vec3(1e-3f));
    // The ridge is added on top of noise heights that may already reach size.y, so the field's own
    // height needs room for both.
    field->size.y += std::max(edge_height, 0.0f);
    int n = field->resolution;
    field->heights.resize(size_t(n) * size_t(n));
    GradientNoise noise{uint32_t(seed)};
    float total = 0;  // the largest sum the octaves can reach, to bring heights into 0..1
    for (int o = 0, amplitude_steps = std::max(1, octaves); o < amplitude_steps; ++o)
        total += std::pow(persistence, float(o));
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            float wx = float(x) * field->cell_x(), wz = float(z) * field->cell_z();
            float frequency = 1.0f / std::max(noise_scale, 1e-3f), amplitude = 1, sum = 0;
            for (int o = 0; o < std::max(1, octaves); ++o) {
                // The shift per octave keeps the lattices from lining up; without it every octave
                // would be 0 at the same points, such as the terrain's corner.
                sum += amplitude * noise.at(wx * frequency + 17.3f * float(o), wz * frequency - 9.1f * float(o));
                amplitude *= persistence;
                frequency *= 2;
            }
            // A sum of 0 lands at half height. With persistence 0.5 and three octaves, total is
            // 1.75, so a sum of 0.875 gives 0.75 of size.y.
            float height = size.y * std::clamp(0.5f + 0.5f * sum / total, 0.0f, 1.0f);
            field->heights[size_t(z) * size_t(n) + size_t(x)] = height +
                                                                edge_rise(noise, size, edge_width, edge_height, wx, wz);
        }
    }
    field_ = field;

    trees_.clear();
    // The trees have their own generator, restarted on each rebuild, so the same settings give the
    // same layout. The order of draws is part of that: adding, dropping or moving one changes the
    // trees that follow.
    std::mt19937 random(uint32_t(seed) * 2654435761u + 1u);
    for (int i = 0; i < tree_count; ++i) {
        TreeInstance tree;
        tree.position.x = unit_float(random);
        tree.position.z = unit_float(random);
        // Stored as a fraction of the terrain's size.y, not of the field's taller one, because
        // tree_world_position() multiplies by size. On the ridge it may pass 1: height 130 with
        // size.y 100 is stored as 1.3.
        tree.position.y = field->sample_height(tree.position.x * field->size.x, tree.position.z * field->size.z) /
                          std::max(size.y, 1e-3f);
        tree.prototype_index = tree_prototypes.empty() ? 0 : int(random() % tree_prototypes.size());
        tree.height_scale = 0.8f + 0.4f * unit_float(random);
        tree.width_scale = tree.height_scale;
        tree.rotation = unit_float(random) * 6.2831853f;
        trees_.push_back(tree);
    }

    // An existing collider is reused, so repeated rebuilds do not pile up colliders.
    auto* collider = get_component<TerrainCollider>();
    if (!collider) collider = game_object().add_component<TerrainCollider>();
    collider->set_height_field(field_);
}

float Terrain::sample_height(Vec3 world) const {
    // Only the object's position is taken into account, not its rotation or scale. Before the
    // first build the ground counts as flat at the object's height.
    Vec3 origin = transform().position();
    return field_ ? origin.y + field_->sample_height(world.x - origin.x, world.z - origin.z) : origin.y;
}

Vec3 Terrain::sample_normal(Vec3 world) const {
    Vec3 origin = transform().position();
    return field_ ? field_->sample_normal(world.x - origin.x, world.z - origin.z) : kUp;
}

// The prototype's name decides when the index is valid: conifer words are tried first, so
// "PineBush" is a Pine, and a name with no known word is a Broadleaf.
TreeKind Terrain::tree_kind(const TreeInstance& tree) const {
    if (tree.prototype_index >= 0 && tree.prototype_index < int(tree_prototypes.size())) {
        std::string name = tree_prototypes[size_t(tree.prototype_index)];
        for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        for (const char* conifer : {"pine", "fir", "spruce"})
            if (name.find(conifer) != std::string::npos) return TreeKind::Pine;
        return name.find("bush") != std::string::npos ? TreeKind::Bush : TreeKind::Broadleaf;
    }
    // With no usable prototype the kind comes from a hash of the position, so a tree keeps its
    // kind from call to call. The cuts below give about 50% Pine, 35% Broadleaf and 15% Bush.
    uint32_t h = uint32_t(tree.position.x * 4096) * 0x9e3779b1u ^ uint32_t(tree.position.z * 4096) * 0x85ebca6bu;
    h = (h ^ (h >> 15)) * 0x2c1b3c6du;
    float pick = float((h ^ (h >> 12)) & 0xffffu) / 65536.0f;
    return pick < 0.5f ? TreeKind::Pine : pick < 0.85f ? TreeKind::Broadleaf : TreeKind::Bush;
}

Vec3 Terrain::tree_size(const TreeInstance& tree) const {
    Vec3 base{8.5f};
    switch (tree_kind(tree)) {
        case TreeKind::Pine: base = Vec3(8.5f, 8.5f, 8.5f); break;
        case TreeKind::Broadleaf: base = Vec3(7.5f, 7.0f, 7.5f); break;
        case TreeKind::Bush: base = Vec3(3.2f, 2.6f, 3.2f); break;
    }
    return base * Vec3(tree.width_scale, tree.height_scale, tree.width_scale);
}

// Fractions of the tree's size that the drawn shapes fill, out to their widest (jittered) rims: a
// pine's tiers from low on the trunk to its tip, a broadleaf's crown high up, a bush all of it.
std::array<TreeSolid, 3> Terrain::tree_solids(const TreeInstance& tree) const {
    // The result has three entries whatever the kind, with unneeded ones left as TreeSolid{}. A
    // Broadleaf at scale 1 is 7.5 wide and 7 high, so its crown entry is {2.55, 2.52, 6.86}.
    Vec3 size = tree_size(tree);
    TreeSolid trunk{0.045f * size.x, 0, 0.5f * size.y};
    switch (tree_kind(tree)) {
        case TreeKind::Pine:
            return {trunk, TreeSolid{0.36f * size.x, 0.12f * size.y, 0.5f * size.y},
                    TreeSolid{0.25f * size.x, 0.5f * size.y, size.y}};
        case TreeKind::Broadleaf: return {trunk, TreeSolid{0.34f * size.x, 0.36f * size.y, 0.98f * size.y}, TreeSolid{}};
        case TreeKind::Bush: return {TreeSolid{}, TreeSolid{0.45f * size.x, 0, 0.9f * size.y}, TreeSolid{}};
    }
    return {trunk, TreeSolid{}, TreeSolid{}};
}

Vec3 Terrain::tree_world_position(const TreeInstance& tree) const { return tree.position * size + transform().position(); }

// A scene's terrain is built with its objects, on the loading thread; one made in play is built on awake.
void Terrain::on_built() { rebuild(); }

void Terrain::on_awake() {
    if (!field_) rebuild();
}

void Terrain::on_enable() { enabled_terrains().push_back(this); }

void Terrain::on_disable() {
    auto& list = enabled_terrains();
    // std::remove keeps the order of the others, which active() relies on.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace wc
