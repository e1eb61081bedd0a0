#pragma once
// The bone hierarchy every animal shares, and one pose of it. Bone offsets are for an animal whose
// body is one unit long; the renderer scales them and hangs a primitive on each bone.
//
//   Body ─┬─ Spine ── Neck ── Head ── Jaw
//         ├─ Tail
//         ├─ FrontLeftLeg, FrontRightLeg   (hang from the chest)
//         └─ BackLeftLeg, BackRightLeg     (hang from the hips)
#include <array>
#include <cstdint>

#include "platform/core/Math.h"

namespace wc {

enum class Bone : uint8_t {
    Body,
    Spine,
    Neck,
    Head,
    Jaw,
    Tail,
    FrontLeftLeg,
    FrontRightLeg,
    BackLeftLeg,
    BackRightLeg,
    Count
};
inline constexpr int kBoneCount = int(Bone::Count);

struct BoneInfo {
    const char* name;
    Bone parent;  // Body is its own parent
    Vec3 offset;  // rest position in the parent's space
    Vec3 extent;  // size of the primitive the renderer hangs on it (from the bone, along -Y for legs)
};

struct Pose {
    Vec3 body_offset{0};                    // the body's lift or drop from its rest height
    std::array<Quat, kBoneCount> rotation;  // local rotation of each bone

    Pose() { rotation.fill(identity_quat()); }
    Quat& operator[](Bone b) { return rotation[size_t(b)]; }
    const Quat& operator[](Bone b) const { return rotation[size_t(b)]; }

    // Turns bone `b` by Euler angles in degrees on top of what it has.
    void turn(Bone b, Vec3 degrees) { (*this)[b] = (*this)[b] * euler_degrees(degrees); }

    static const BoneInfo& info(Bone b);
    static Pose blend(const Pose& a, const Pose& b, float t);  // t = 0 gives a
    // World-space position of each bone's origin for a body at `root`, scaled by `length`.
    std::array<Vec3, kBoneCount> bone_positions(const Mat4& root, float length) const;
};

}  // namespace wc
