#include <gtest/gtest.h>

#include "platform/anim/AnimationClip.h"

namespace wc {

namespace {
float pose_difference(const Pose& a, const Pose& b) {
    float d = glm::length(a.body_offset - b.body_offset);
    for (int i = 0; i < kBoneCount; ++i) d += angle_between(a.rotation[size_t(i)], b.rotation[size_t(i)]) * kDegToRad;
    return d;
}
}  // namespace

TEST(PoseTest, EveryBuiltInMotionMovesTheBody) {
    for (const std::string& name : AnimationClip::builtin_names()) {
        if (name == "none") continue;
        AnimationClip clip;
        ASSERT_TRUE(AnimationClip::builtin(name, clip));
        float most = 0;
        for (float t = 0; t <= 1; t += 0.05f) most = std::max(most, pose_difference(clip.sample(t), Pose()));
        EXPECT_GT(most, 0.3f) << name << " barely moves";
    }
}

TEST(PoseTest, WalkingLegsSwingInDiagonalPairs) {
    AnimationClip walk;
    ASSERT_TRUE(AnimationClip::builtin("walk", walk));
    Pose p = walk.sample(0.25f);
    auto pitch = [&](Bone b) { return glm::pitch(p[b]) * kRadToDeg; };
    EXPECT_NEAR(pitch(Bone::FrontLeftLeg), pitch(Bone::BackRightLeg), 1e-3f);
    EXPECT_NEAR(pitch(Bone::FrontLeftLeg), -pitch(Bone::FrontRightLeg), 1e-3f);
    EXPECT_GT(std::abs(pitch(Bone::FrontLeftLeg)), 20);
    // Looping clips meet themselves at the seam.
    EXPECT_LT(pose_difference(walk.sample(0), walk.sample(1)), 1e-3f);
}

TEST(PoseTest, BonesHangFromTheirParents) {
    Pose rest;
    auto at = rest.bone_positions(Mat4(1), 2.0f);
    EXPECT_NEAR(at[size_t(Bone::Body)].y, 2 * Pose::info(Bone::Body).offset.y, 1e-5f);
    EXPECT_GT(at[size_t(Bone::Head)].z, at[size_t(Bone::Body)].z);  // the head is in front
    EXPECT_LT(at[size_t(Bone::Tail)].z, at[size_t(Bone::Body)].z);
    Pose dead;
    AnimationClip die;
    ASSERT_TRUE(AnimationClip::builtin("die", die));
    dead = die.sample(1);
    EXPECT_LT(dead.bone_positions(Mat4(1), 1)[size_t(Bone::Body)].y, rest.bone_positions(Mat4(1), 1)[size_t(Bone::Body)].y);
}

}  // namespace wc
