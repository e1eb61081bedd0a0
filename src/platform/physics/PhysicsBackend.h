#pragma once
// The Bullet objects behind the physics components, and the world that holds them. Private to
// the physics module.
// GCC finds a false "may be used uninitialized" in Bullet's box shape once a subclass of it
// (ConvexShape below) has that shape's functions compiled here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/HeightField.h"

namespace wc {
class Collider;
class Rigidbody;
}  // namespace wc

namespace wc::detail {

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat from_bt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform to_bt(Vec3 p, Quat q) { return btTransform(to_bt(q), to_bt(p)); }

// Set as the user index of every Bullet object so a hit can be traced back to its component.
enum SlotKind : int { kColliderObject = 1, kBodyObject = 2 };
// The second user index of a body's Bullet object whose shape is its lone collider's (BodySlot).
inline constexpr int kLoneShape = 1;

// Broadphase groups: bodies (and triggers riding on them) meet everything; the still parts of
// the level meet only bodies.
inline constexpr int kBodyGroup = 1;
inline constexpr int kStaticGroup = 2;

struct BodySlot;

// A convex collider's shape. Made the whole shape of a body, it tells Bullet the contact distance
// the compound around it would have told (Bullet derives it from how far the body's shape reaches
// about the body's origin), so contact points are kept and dropped as before.
struct ShapeReach {
    btScalar body_reach = 0;  // 0: the shape's own reach
};

template <class Shape>
struct ConvexShape : Shape, ShapeReach {
    using Shape::Shape;
    btScalar getContactBreakingThreshold(btScalar factor) const override {
        return body_reach > 0 ? body_reach * factor : Shape::getContactBreakingThreshold(factor);
    }
};

struct Backend;

struct ColliderSlot {
    Backend* backend = nullptr;  // the world it is in
    Collider* collider = nullptr;
    uint64_t id = 0;
    std::unique_ptr<btCollisionShape> shape;
    ShapeReach* reach = nullptr;                // the shape's, when it is convex
    std::shared_ptr<const HeightField> field;   // keeps a heightfield's heights alive for its shape
    Vec3 shape_offset{0};                       // shape origin in the object's space, scaled
    std::unique_ptr<btCollisionObject> object;  // its own Bullet object when static or a trigger
    BodySlot* body = nullptr;                   // the rigid body it moves with
    Vec3 synced_position{0};
    Quat synced_rotation{1, 0, 0, 0};
    bool dirty = true;

    bool in_compound() const { return body && !object; }
};

struct BodySlot {
    Backend* backend = nullptr;  // the world it is in
    Rigidbody* body = nullptr;
    uint64_t id = 0;
    // A body of one convex collider has that collider's shape as its own, and Bullet's body sits
    // at the collider (`frame`, in the body's space); any other body has a compound of its colliders
    // around its origin. The lone shape is kept only where the centre of mass may move without
    // changing how the body turns: the collider is at the origin, or the body cannot turn.
    std::unique_ptr<btCompoundShape> compound;  // none for a lone shape
    btTransform frame = btTransform::getIdentity();
    btTransform frame_inverse = btTransform::getIdentity();
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderSlot*> parts;  // compound child i is parts[i]; the lone collider
    bool check_shape = false;          // constraints changed: the lone shape may be allowed no more, or now
    bool in_world = false;
    bool dirty = true;
    Vec3 written_position{0};  // the pose last written to the transform, to spot moves made by hand
    Quat written_rotation{1, 0, 0, 0};
    // Sweep of fast bodies (Bullet sweeps only single convex shapes, and most of ours are compounds).
    float sweep_radius = 0;  // 0: never swept
    Vec3 sweep_centre{0};    // in the space of Bullet's body
    btVector3 step_start{0, 0, 0};
    bool has_move = false;
    Vec3 move_position{0};
    bool has_turn = false;
    Quat move_rotation{1, 0, 0, 0};
    bool asleep_after_step = false;  // as the last step left it
};

// Bullet's pose of the body for the body's pose, and back.
inline btTransform bullet_pose(const BodySlot& b, Vec3 position, Quat rotation) {
    return b.compound ? to_bt(position, rotation) : to_bt(position, rotation) * b.frame;
}
inline void body_pose(const BodySlot& b, Vec3& position, Quat& rotation) {
    const btTransform& t = b.rb->getWorldTransform();
    if (b.compound) {
        position = from_bt(t.getOrigin());
        rotation = from_bt(t.getRotation());
        return;
    }
    btTransform body = t * b.frame_inverse;
    position = from_bt(body.getOrigin());
    rotation = from_bt(body.getRotation());
}

inline BodySlot* body_of(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) return static_cast<BodySlot*>(o->getUserPointer());
    return static_cast<ColliderSlot*>(o->getUserPointer())->body;
}

// The collider behind a Bullet object; `part` is the compound child for a body.
inline ColliderSlot* collider_of(const btCollisionObject* o, int part) {
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(o->getUserPointer());
    auto* body = static_cast<BodySlot*>(o->getUserPointer());
    if (body->parts.empty()) return nullptr;
    return body->parts[part >= 0 && size_t(part) < body->parts.size() ? size_t(part) : 0];
}

// Colliders of one body never meet each other.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        BodySlot* ba = body_of(static_cast<btCollisionObject*>(a->m_clientObject));
        return !ba || ba != body_of(static_cast<btCollisionObject*>(b->m_clientObject));
    }
};

// Bullet's world and the slots of the components mirrored into it.
struct Backend {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderSlot>> colliders;  // in the order they were enabled
    std::vector<std::unique_ptr<BodySlot>> bodies;
    uint64_t next_id = 1;
    bool attachments_dirty = false;  // a collider may belong to another body now
    bool any_dirty = false;
    bool shapes_to_check = false;  // a body's constraints changed (BodySlot::check_shape)
    // A collider joined or left a body since the last step: who hears its touches, and whether they
    // can go on, may have changed.
    bool attachments_changed = false;
    bool unloading = false;
    uint32_t default_mask = ~0u;  // the project's default ray-cast layers, every layer until it is set
    Vec3 gravity{0, -9.81f, 0};

    Backend();
    ~Backend();
};

}  // namespace wc::detail
