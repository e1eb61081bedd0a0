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

// While a paw is planted it sweeps back under the body as fast as the clip carries the body over
// the ground (legs of the shared bones), so it keeps its place instead of sliding.
TEST(PoseTest, PlantedPawsKeepPaceWithTheGround) {
    for (const char* motion : {"walk", "run", "crouch_walk"}) {
        AnimationClip clip;
        ASSERT_TRUE(AnimationClip::builtin(motion, clip));
        const float leg = Pose::info(Bone::FrontLeftLeg).extent.y;
        for (Bone b : {Bone::FrontLeftLeg, Bone::BackRightLeg}) {
            auto paw_z = [&](float phase) { return (clip.sample(phase)[b] * Vec3(0, -leg, 0)).z; };
            const int steps = 400;
            float swept = 0, planted_time = 0;
            for (int i = 0; i < steps; ++i) {
                float t0 = float(i) / steps, t1 = float(i + 1) / steps;
                float back = paw_z(t0) - paw_z(t1);
                if (back <= 0) continue;
                swept += back;
                planted_time += clip.length() / steps;
            }
            EXPECT_NEAR(swept / planted_time, clip.root_speed(), clip.root_speed() * 0.12f) << motion;
        }
    }
}

// The body is down on its side by 0.6 s into the clip and still on its way down at 0.3 s.
TEST(PoseTest, ADyingAnimalLiesDownWithinSixTenthsOfASecond) {
    AnimationClip die;
    ASSERT_TRUE(AnimationClip::builtin("die", die));
    auto at = [&](float seconds) { return die.sample(seconds / die.length()); };
    auto roll = [](const Pose& p) { return std::abs(glm::roll(p[Bone::Body])) * kRadToDeg; };
    EXPECT_GT(roll(at(0.6f)), 85);
    EXPECT_LT(at(0.6f).body_offset.y, -0.3f);
    EXPECT_LT(roll(at(0.3f)), 80);
    EXPECT_GT(roll(at(1.5f)), 85);
}

}  // namespace wc
