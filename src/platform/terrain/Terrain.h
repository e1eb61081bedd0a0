#pragma once
// The landscape: heights made from a seed and noise settings, the trees standing on it and the
// detail settings the quality presets change. It hands its heights to the TerrainCollider on the
// same object (adding one if the object has none). The first enabled terrain is the active one.
//
//   "components": [ { "type": "Terrain", "fields": { "seed": 7, "size": [512, 60, 512], "resolution": 257,
//                                                   "tree_count": 300, "tree_prototypes": ["Pine", "Oak"] } } ]
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/physics/HeightField.h"

namespace wc {

// What a tree looks like: the renderer's shape for it, and the room it takes.
enum class TreeKind { Pine, Broadleaf, Bush };

// An upright cylinder, in metres from the tree's base.
struct TreeSolid {
    float radius = 0;
    float bottom = 0, top = 0;
};

struct TreeInstance {
    Vec3 position{0};  // on the terrain, 0..1 on each axis (y: height / size.y)
    int prototype_index = 0;
    float width_scale = 1;
    float height_scale = 1;
    float rotation = 0;  // radians about the up axis
    Color color;
};

class Terrain : public Component {
    WC_CLASS(Terrain)

    // Shape, read when the terrain is built (with its scene, on awake, or by rebuild()).
    int seed = 1;
    Vec3 size{512, 60, 512};  // x width, y greatest height (without the edge's ridge), z length
    int resolution = 257;     // height samples per side
    float noise_scale = 160;  // world units across the largest hills
    int octaves = 4;
    float persistence = 0.45f;  // height of each finer octave relative to the one before

    // The edge: within `edge_width` of each side the ground rises by up to `edge_height` into a
    // ragged ridge, a natural end of the land that its collider (the heights) matches.
    float edge_width = 0;
    float edge_height = 0;

    // Trees scattered when the terrain is built.
    int tree_count = 0;
    std::vector<std::string> tree_prototypes;

    // Detail settings (distances in world units).
    float tree_distance = 800;
    float tree_billboard_distance = 100;
    float tree_cross_fade_length = 40;
    int tree_maximum_full_lod_count = 30;
    float detail_object_distance = 75;
    float heightmap_pixel_error = 5;
    int heightmap_maximum_lod = 0;
    float basemap_distance = 800;

    // The active terrain of the running scene; none when there is no enabled terrain.
    static Terrain* active();

    // Builds the heights and trees again from the fields above.
    void rebuild();
    const std::shared_ptr<const HeightField>& height_field() const { return field_; }

    // World height of the ground under a world point, and the ground's normal there.
    float sample_height(Vec3 world) const;
    Vec3 sample_normal(Vec3 world) const;
    // World position of a tree.
    Vec3 tree_world_position(const TreeInstance& tree) const;

    // A tree's kind: from its prototype's name ("pine", "fir", "spruce", "bush", else broadleaf), or
    // for trees without prototypes from where it stands, so removing trees changes no other's kind.
    TreeKind tree_kind(const TreeInstance& tree) const;
    // The tree's size in metres (width, height, width), by kind and the tree's scales.
    Vec3 tree_size(const TreeInstance& tree) const;
    // Its trunk and its crown (a pine's in a wide lower and a narrow upper part), for what must stay
    // out of it (the camera).
    std::array<TreeSolid, 3> tree_solids(const TreeInstance& tree) const;

    const std::vector<TreeInstance>& tree_instances() const { return trees_; }
    void set_tree_instances(std::vector<TreeInstance> trees) { trees_ = std::move(trees); }

    void on_built() override;
    void on_awake() override;
    void on_enable() override;
    void on_disable() override;

private:
    std::shared_ptr<const HeightField> field_;
    std::vector<TreeInstance> trees_;
};

}  // namespace wc
