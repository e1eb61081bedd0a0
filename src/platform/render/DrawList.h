#pragma once
// What one frame draws: instances grouped by mesh and texture, the cameras to draw them from,
// and the light. Gathering it from the world is separate from drawing it, so either side can
// change alone.
#include <map>
#include <utility>
#include <vector>

#include "platform/anim/Pose.h"
#include "platform/render/GpuMesh.h"

namespace wc {

// Meshes every renderer has; further meshes (terrain, baked shapes) get ids from add_mesh.
enum class Shape { Box, Sphere, Cylinder, Cone, Capsule, Quad, Count };

// How a batch is shaded: lit objects, plants bending in the wind, flames and auras that glow, the
// terrain (its texture is the ground's detail) and water (its texture holds the ripples).
enum class Surface { Lit, Swaying, Glowing, Terrain, Water };

struct DrawKey {
    int mesh = 0;
    unsigned texture = 0;  // 0: plain white
    bool casts_shadow = true;
    bool transparent = false;
    Surface surface = Surface::Lit;
    auto operator<=>(const DrawKey&) const = default;
};

// One posed animal: its skinned mesh, coat and bone matrices (each from the rest pose to the world).
struct SkinnedInstance {
    int mesh = -1;
    unsigned texture = 0;
    bool casts_shadow = true;
    Vec4 tint{1};
    std::array<Mat4, kBoneCount> bones;
};

struct DrawList {
    std::map<DrawKey, std::vector<Instance>> batches;
    std::vector<SkinnedInstance> animals;

    void add(const DrawKey& key, const Mat4& model, Vec4 tint) { batches[key].push_back({model, tint}); }
    void clear() {
        batches.clear();
        animals.clear();
    }
};

struct RenderView {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 eye{0};
    // In window pixels, origin bottom-left.
    int x = 0, y = 0, width = 1, height = 1;
    bool clear_sky = true;
};

// Colours are linear; the shaders tone-map them for the display.
struct SceneLighting {
    Vec3 sun_direction = glm::normalize(Vec3(0.4f, 0.8f, 0.3f));  // towards the key light (sun, or moon by night)
    Vec3 sun_color{2.4f, 2.2f, 1.9f};
    Vec3 ambient{0.30f, 0.36f, 0.46f};         // fill from the sky
    Vec3 ground_ambient{0.16f, 0.16f, 0.16f};  // fill from below
    Vec3 sky_top{0.16f, 0.36f, 0.78f};
    Vec3 sky_horizon{0.56f, 0.70f, 0.88f};
    Vec3 sun_disc = glm::normalize(Vec3(0.4f, 0.8f, 0.3f));  // towards the sun itself, for the sky
    Vec3 sun_glow{1.0f, 0.9f, 0.7f};
    float night = 0;  // 0 by day, 1 at night: moon and stars
    float exposure = 0.72f;
    bool fog = false;  // the scene's own fog (under water), over the haze
    float haze_start = 40, haze_density = 1.0f / 320;
    float fog_start = 2, fog_density = 1.0f / 14;
    Vec3 shadow_focus{0};  // centre of the shadowed area
    float shadow_radius = 24;
    float time = 0;  // seconds, for wind and water
};

}  // namespace wc
