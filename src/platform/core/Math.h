#pragma once
// The engine's maths vocabulary: GLM types with the game's axis conventions.
// +Y is up, +Z is forward and +X is right; a positive yaw turns from forward towards right.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace wc {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// A half-line: cameras make them from screen points, physics casts them.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 point_at(float distance) const { return origin + direction * distance; }
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

inline Quat identity_quat() { return Quat(1, 0, 0, 0); }

// Rotation from Euler angles in degrees, applied as roll (z), then pitch (x), then yaw (y).
Quat euler_degrees(Vec3 degrees);
Vec3 to_euler_degrees(const Quat& q);  // each angle in [0, 360)

// Rotation whose forward axis points along `forward` with `up` as close to its up axis as possible.
// A zero forward gives the identity.
Quat look_rotation(Vec3 forward, Vec3 up = kUp);
Quat angle_axis(float degrees, Vec3 axis);
Quat slerp(const Quat& a, const Quat& b, float t);  // t clamped to 0..1
Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees);
float angle_between(const Quat& a, const Quat& b);  // degrees
float angle_between(Vec3 a, Vec3 b);                // degrees, 0 when either is zero
float signed_angle(Vec3 from, Vec3 to, Vec3 axis);  // degrees, positive turning right about +Y

inline float lerp(float a, float b, float t) { return a + (b - a) * glm::clamp(t, 0.0f, 1.0f); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * glm::clamp(t, 0.0f, 1.0f); }
inline float clamp01(float v) { return glm::clamp(v, 0.0f, 1.0f); }
Vec3 move_towards(Vec3 current, Vec3 target, float max_distance);
float move_towards(float current, float target, float max_delta);
inline float distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
inline float magnitude(Vec3 v) { return glm::length(v); }
Vec3 normalized(Vec3 v);  // zero stays zero
Vec3 project_on_plane(Vec3 v, Vec3 normal);
Vec3 clamp_magnitude(Vec3 v, float max_length);

}  // namespace wc
