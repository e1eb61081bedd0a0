#pragma once
// The Bullet objects behind the physics components. Private to the physics module.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/HeightField.h"

namespace wc {
class Collider;
class Rigidbody;
}

namespace wc::detail {

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat from_bt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform to_bt(Vec3 p, Quat q) { return btTransform(to_bt(q), to_bt(p)); }

// Set as the user index of every Bullet object so a hit can be traced back to its component.
enum SlotKind : int { kColliderObject = 1, kBodyObject = 2 };

// Broadphase groups: bodies (and triggers riding on them) meet everything; the still parts of
// the level meet only bodies.
inline constexpr int kBodyGroup = 1;
inline constexpr int kStaticGroup = 2;

struct BodySlot;

struct ColliderSlot {
    Collider* collider = nullptr;
    uint64_t id = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<const HeightField> field;   // keeps a heightfield's heights alive for its shape
    Vec3 shape_offset{0};                        // shape origin in the object's space, scaled
    std::unique_ptr<btCollisionObject> object;  // its own Bullet object when static or a trigger
    BodySlot* body = nullptr;                    // the rigid body it moves with
    Vec3 synced_position{0};
    Quat synced_rotation{1, 0, 0, 0};
    bool dirty = true;

    bool in_compound() const { return body && !object; }
};

struct BodySlot {
    Rigidbody* body = nullptr;
    uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderSlot*> parts;  // compound child i is parts[i]
    bool in_world = false;
    bool dirty = true;
    Vec3 written_position{0};  // the pose last written to the transform, to spot moves made by hand
    Quat written_rotation{1, 0, 0, 0};
    // Sweep of fast bodies (Bullet sweeps only single convex shapes, and ours are compounds).
    float sweep_radius = 0;      // 0: never swept
    Vec3 sweep_centre{0};        // in the body's space
    btVector3 step_start{0, 0, 0};
    bool has_move = false;
    Vec3 move_position{0};
    bool has_turn = false;
    Quat move_rotation{1, 0, 0, 0};
};

}  // namespace wc::detail
