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

struct DrawKey {
    int mesh = 0;
    unsigned texture = 0;  // 0: plain white
    bool casts_shadow = true;
    bool transparent = false;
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

struct SceneLighting {
    Vec3 sun_direction = glm::normalize(Vec3(0.4f, 0.8f, 0.3f));  // towards the sun
    Vec3 sun_color{1.0f, 0.95f, 0.85f};
    Vec3 ambient{0.38f, 0.42f, 0.48f};
    Vec3 sky_top{0.36f, 0.56f, 0.85f};
    Vec3 sky_horizon{0.75f, 0.84f, 0.92f};
    bool fog = true;
    float fog_start = 60, fog_end = 260;
    Vec3 shadow_focus{0};   // centre of the shadowed area
    float shadow_radius = 30;
};

}  // namespace wc
