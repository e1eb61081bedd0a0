/*
 * Builds and takes apart rotations, measures angles between rotations or vectors, and steps or
 * limits vectors. Degrees are converted to radians only around the GLM and trigonometric calls, so
 * callers work in degrees throughout. The functions share no state; length thresholds and clamps
 * keep divisions and inverse cosines inside their domain.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace wc {

Quat euler_degrees(Vec3 d) {
    Quat yaw = glm::angleAxis(d.y * kDegToRad, kUp);
    Quat pitch = glm::angleAxis(d.x * kDegToRad, kRight);
    Quat roll = glm::angleAxis(d.z * kDegToRad, kForward);
    return yaw * pitch * roll;
}

// fmod keeps the sign, so -90 becomes 270. Values just under 360 become 0, so rounding noise such
// as -0.0001 doesn't read as nearly a full turn.
static float wrap_degrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0;
    return a;
}

Vec3 to_euler_degrees(const Quat& q) {
    // Inverse of yaw * pitch * roll.
    Mat4 m = glm::mat4_cast(q);
    float sin_pitch = -m[2][1];
    sin_pitch = glm::clamp(sin_pitch, -1.0f, 1.0f);
    float pitch = std::asin(sin_pitch);
    float yaw, roll;
    if (std::abs(sin_pitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of straight up or down, yaw and roll turn about nearly the same
        // axis, so yaw takes the whole turn.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    return {wrap_degrees(pitch * kRadToDeg), wrap_degrees(yaw * kRadToDeg), wrap_degrees(roll * kRadToDeg)};
}

Quat look_rotation(Vec3 forward, Vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return identity_quat();
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // For forward = up = +Y, the two cross products below give +Z, then +X as right.
    if (glm::dot(r, r) < 1e-12f) {
        // Looking straight along up: pick any right axis.
        r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quat angle_axis(float degrees, Vec3 axis) { return glm::angleAxis(degrees * kDegToRad, normalized(axis)); }

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float angle_between(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the abs; the min keeps acos from returning NaN.
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees) {
    float angle = angle_between(from, to);
    if (angle < 1e-6f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3.
    return glm::slerp(from, to, std::min(1.0f, max_degrees / angle));
}

float angle_between(Vec3 a, Vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-12f || lb < 1e-12f) return 0;
    return std::acos(glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRadToDeg;
}

float signed_angle(Vec3 from, Vec3 to, Vec3 axis) {
    float angle = angle_between(from, to);
    // Exactly opposite vectors have a zero cross product and give +180.
    return glm::dot(glm::cross(from, to), axis) < 0 ? -angle : angle;
}

Vec3 move_towards(Vec3 current, Vec3 target, float max_distance) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // Returning the target itself prevents overshoot and lets callers compare for arrival.
    if (len <= max_distance || len < 1e-12f) return target;
    return current + d / len * max_distance;
}

float move_towards(float current, float target, float max_delta) {
    if (std::abs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}

Vec3 normalized(Vec3 v) {
    float len = glm::length(v);
    return len > 1e-12f ? v / len : Vec3(0);
}

Vec3 project_on_plane(Vec3 v, Vec3 normal) {
    // The normal may have any length; a zero one leaves v unchanged.
    Vec3 n = normalized(normal);
    return v - n * glm::dot(v, n);
}

Vec3 clamp_magnitude(Vec3 v, float max_length) {
    float len = glm::length(v);
    return len > max_length ? v / len * max_length : v;
}

}  // namespace wc
