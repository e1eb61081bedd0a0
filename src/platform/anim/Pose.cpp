/*
 * Holds the rest skeleton as a table, blends two poses, and walks the hierarchy to find where each
 * bone ends up in the world. The table and Pose::rotation are both indexed by the Bone value, so
 * the rows must stay in enum order.
 */
#include "platform/anim/Pose.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wc {

namespace {
const BoneInfo kBones[kBoneCount] = {
    {"Body", Bone::Body, {0, 0.55f, 0}, {0.35f, 0.3f, 0.8f}},
    {"Spine", Bone::Body, {0, 0.05f, 0.35f}, {0.3f, 0.28f, 0.3f}},
    {"Neck", Bone::Spine, {0, 0.1f, 0.15f}, {0.14f, 0.14f, 0.25f}},
    {"Head", Bone::Neck, {0, 0.08f, 0.2f}, {0.2f, 0.18f, 0.26f}},
    {"Jaw", Bone::Head, {0, -0.07f, 0.06f}, {0.14f, 0.05f, 0.18f}},
    {"Tail", Bone::Body, {0, 0.08f, -0.42f}, {0.07f, 0.07f, 0.45f}},
    {"FrontLeftLeg", Bone::Body, {-0.12f, -0.08f, 0.3f}, {0.09f, 0.47f, 0.09f}},
    {"FrontRightLeg", Bone::Body, {0.12f, -0.08f, 0.3f}, {0.09f, 0.47f, 0.09f}},
    {"BackLeftLeg", Bone::Body, {-0.12f, -0.08f, -0.3f}, {0.1f, 0.47f, 0.1f}},
    {"BackRightLeg", Bone::Body, {0.12f, -0.08f, -0.3f}, {0.1f, 0.47f, 0.1f}},
};
}  // namespace

const BoneInfo& Pose::info(Bone b) { return kBones[size_t(b)]; }

Pose Pose::blend(const Pose& a, const Pose& b, float t) {
    // A t outside 0..1 returns one of the end poses unchanged, so a blend never extrapolates.
    if (t <= 0) return a;
    if (t >= 1) return b;
    Pose out;
    out.body_offset = glm::mix(a.body_offset, b.body_offset, t);
    for (int i = 0; i < kBoneCount; ++i) out.rotation[size_t(i)] = slerp(a.rotation[size_t(i)], b.rotation[size_t(i)], t);
    return out;
}

std::array<Vec3, kBoneCount> Pose::bone_positions(const Mat4& root, float length) const {
    std::array<Mat4, kBoneCount> world;
    std::array<Vec3, kBoneCount> out;
    for (int i = 0; i < kBoneCount; ++i) {  // parents come before their children in the table
        const BoneInfo& bone = kBones[size_t(i)];
        // Only the Body takes body_offset; the other bones inherit it through their parent's
        // matrix. With length 2 and a lift of 0.1, the Body sits at 2 * 0.55 + 2 * 0.1 = 1.3.
        Vec3 offset = bone.offset * length + (i == 0 ? body_offset * length : Vec3(0));
        Mat4 local = glm::translate(Mat4(1), offset) * glm::mat4_cast(rotation[size_t(i)]);
        // The Body is its own parent, so it must start from root; its own slot is not yet written.
        world[size_t(i)] = (i == 0 ? root : world[size_t(bone.parent)]) * local;
        out[size_t(i)] = Vec3(world[size_t(i)][3]);
    }
    return out;
}

}  // namespace wc
