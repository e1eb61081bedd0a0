#include "platform/physics/Mirror.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace wc::detail {

namespace {

// A body slower than this (units, and radians, per second) for two seconds falls asleep: it costs
// next to nothing until something touches, pushes or moves it. Slow enough that only a body at rest
// ever sleeps.
constexpr float kSleepSpeed = 0.2f;
constexpr float kSleepTurn = 0.2f;

template <class Shape, class... Args>
std::unique_ptr<btCollisionShape> convex(ColliderSlot& slot, Args... args) {
    auto shape = std::make_unique<ConvexShape<Shape>>(args...);
    slot.reach = shape.get();
    return shape;
}

// The collider's shape at its object's scale, and where the shape's origin sits in the object's space.
std::unique_ptr<btCollisionShape> make_shape(ColliderSlot& slot, Vec3& offset) {
    Collider& c = *slot.collider;
    Vec3 scale = glm::abs(c.transform().lossy_scale());
    offset = c.center() * scale;
    slot.field.reset();
    slot.reach = nullptr;
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
        switch (capsule->direction()) {
            case 0: {
                float r = capsule->radius() * std::max(scale.y, scale.z);
                return convex<btCapsuleShapeX>(slot, r, std::max(0.0f, capsule->height() * scale.x - 2 * r));
            }
            case 2: {
                float r = capsule->radius() * std::max(scale.x, scale.y);
                return convex<btCapsuleShapeZ>(slot, r, std::max(0.0f, capsule->height() * scale.z - 2 * r));
            }
            default: {
                float r = capsule->radius() * std::max(scale.x, scale.z);
                return convex<btCapsuleShape>(slot, r, std::max(0.0f, capsule->height() * scale.y - 2 * r));
            }
        }
    }
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) return convex<btBoxShape>(slot, to_bt(box->size() * scale * 0.5f));
    if (auto* sphere = dynamic_cast<SphereCollider*>(&c))
        return convex<btSphereShape>(slot, sphere->radius() * std::max({scale.x, scale.y, scale.z}));
    if (auto* terrain = dynamic_cast<TerrainCollider*>(&c)) {
        auto field = terrain->height_field();
        if (!field || !field->valid()) return nullptr;
        auto [lo, hi] = std::minmax_element(field->heights.begin(), field->heights.end());
        float low = *lo, high = std::max(*hi, *lo + 1e-3f);
        auto shape = std::make_unique<btHeightfieldTerrainShape>(field->resolution, field->resolution, field->heights.data(),
                                                                 low, high, 1, false);
        shape->setLocalScaling(btVector3(field->cell_x(), 1, field->cell_z()));
        shape->buildAccelerator();
        // Bullet centres the grid on its bounds; ours starts at the object's origin.
        offset = Vec3(field->size.x * 0.5f, (low + high) * 0.5f, field->size.z * 0.5f);
        slot.field = std::move(field);
        return shape;
    }
    return nullptr;
}

BodySlot* slot_of_body(Rigidbody* body) { return body ? body->slot() : nullptr; }

void rebuild_collider(Backend& w, ColliderSlot& s) {
    s.dirty = false;
    if (s.body) take_out(w, *s.body);
    drop_object(w, s);
    s.shape = make_shape(s, s.shape_offset);
    if (!s.shape || (s.body && !s.collider->is_trigger())) return;
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserIndex(kColliderObject);
    s.object->setUserPointer(&s);
    int flags = s.collider->is_trigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    s.object->setCollisionFlags(flags);
    s.object->setFriction(0.8f);
    s.object->setWorldTransform(collider_pose(s));
    s.synced_position = s.collider->transform().position();
    s.synced_rotation = s.collider->transform().rotation();
    if (s.body) {
        s.object->setActivationState(DISABLE_DEACTIVATION);
        w.world.addCollisionObject(s.object.get(), kBodyGroup, kBodyGroup | kStaticGroup);
    } else {
        // Still parts sleep, so a sleeping body resting on them costs nothing; what they now
        // overlap wakes up to meet them.
        s.object->setActivationState(ISLAND_SLEEPING);
        w.world.addCollisionObject(s.object.get(), kStaticGroup, kBodyGroup);
        wake_overlapping(w, *s.object);
    }
}

// Whether the body's lone collider, at `local` in the body's space, may be the body's own shape:
// Bullet's body then sits at the collider, and the body must move and turn as it did about its
// origin.
bool lone_shape_allowed(const Rigidbody& body, const btTransform& local) {
    bool at_origin = local.getOrigin().isZero();
    if (body.is_kinematic()) return at_origin;                                   // its velocity is its origin's
    if ((body.constraints() & kFreezeRotation) == kFreezeRotation) return true;  // it never turns
    return at_origin && local.getRotation() == btQuaternion::getIdentity();      // same pivot, same inertia
}

void rebuild_body(Backend& w, BodySlot& b) {
    b.dirty = false;
    take_out(w, b);
    b.dirty = false;
    b.check_shape = false;
    Rigidbody& body = *b.body;
    const Transform& bt = body.transform();
    Vec3 position = bt.position();
    Quat rotation = bt.rotation();
    Quat inverse = glm::inverse(rotation);

    auto compound = std::make_unique<btCompoundShape>();
    b.parts.clear();
    for (auto& s : w.colliders) {
        if (s->body != &b || !s->shape || s->object) continue;
        const Transform& ct = s->collider->transform();
        Quat r = inverse * ct.rotation();
        Vec3 p = inverse * (ct.position() - position) + r * s->shape_offset;
        compound->addChildShape(to_bt(p, r), s->shape.get());
        b.parts.push_back(s.get());
    }
    float mass = body.is_kinematic() ? 0.0f : body.mass();
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        if (b.parts.empty()) inertia = btVector3(1, 1, 1) * (0.4f * mass);
        else compound->calculateLocalInertia(mass, inertia);
    }
    b.sweep_radius = 0;
    if (!b.parts.empty()) {
        btVector3 lo, hi;
        compound->getAabb(btTransform::getIdentity(), lo, hi);
        b.sweep_radius = (hi - lo).m_floats[(hi - lo).minAxis()] * 0.4f;
        b.sweep_centre = from_bt((lo + hi) * 0.5f);
    }
    // The compound still gave the lone shape's mass, sweep and contact distance, as before.
    bool convex = b.parts.size() == 1 && b.parts[0]->reach;
    bool lone = convex && lone_shape_allowed(body, compound->getChildTransform(0));
    b.frame = lone ? compound->getChildTransform(0) : btTransform::getIdentity();
    b.frame_inverse = b.frame.inverse();
    if (convex) b.parts[0]->reach->body_reach = lone ? compound->getAngularMotionDisc() : 0;
    if (lone) b.sweep_centre = from_bt(b.frame.invXform(to_bt(b.sweep_centre)));
    btCollisionShape* shape = lone ? b.parts[0]->shape.get() : compound.get();
    if (!b.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_friction = 0.8f;
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserIndex(kBodyObject);
        b.rb->setUserPointer(&b);
        b.rb->setLinearVelocity(to_bt(body.velocity()));
        b.rb->setAngularVelocity(to_bt(body.angular_velocity()));
    } else {
        b.rb->setCollisionShape(shape);
        b.rb->setMassProps(mass, inertia);
    }
    b.compound = lone ? nullptr : std::move(compound);
    b.rb->setUserIndex2(lone ? kLoneShape : 0);
    b.rb->updateInertiaTensor();
    int flags = b.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.is_kinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rb->setCollisionFlags(flags);
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (body.is_kinematic()) {
        b.rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.rb->forceActivationState(ACTIVE_TAG);
        b.rb->setDeactivationTime(0);
        b.rb->setSleepingThresholds(kSleepSpeed, kSleepTurn);
    }
    b.rb->setDamping(0, 0);
    b.rb->setWorldTransform(bullet_pose(b, position, rotation));
    b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
    w.world.addRigidBody(b.rb.get(), kBodyGroup, kBodyGroup | kStaticGroup);
    b.in_world = true;
    apply_settings(w, b);
    b.written_position = position;
    b.written_rotation = rotation;
}

bool has_lone_shape(const btCollisionObject* o) { return o->getUserIndex2() == kLoneShape; }

bool bounds_overlap(const btCollisionObject& a, const btCollisionObject& b) {
    btVector3 lo_a, hi_a, lo_b, hi_b;
    a.getCollisionShape()->getAabb(a.getWorldTransform(), lo_a, hi_a);
    b.getCollisionShape()->getAabb(b.getWorldTransform(), lo_b, hi_b);
    return TestAabbAgainstAabb2(lo_a, hi_a, lo_b, hi_b);
}

// A lone shape meets others only while their bounds overlap, as the compound around it did: a
// compound drops a child's contact points, and their manifold, as soon as the child's bounds part
// from the other's, where a pair of single shapes keeps them until the broadphase parts them.
void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(a, b)) return;  // as the default callback would
    if ((has_lone_shape(a) || has_lone_shape(b)) && !bounds_overlap(*a, *b)) {
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

Backend::Backend() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(near_callback);
    // A moving body's broadphase box reaches half its size further the way it moves, so walking
    // bodies leave their boxes about a tenth as often.
    broadphase.setVelocityPrediction(1);
    // Push overlapping bodies apart by position only, so a landing never bounces back up.
    world.getSolverInfo().m_splitImpulse = true;
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Only what moves gets its bounds updated; still colliders are updated when they are moved.
    world.setForceUpdateAllAabbs(false);
}

Backend::~Backend() {
    for (auto& s : colliders)
        if (s->object) world.removeCollisionObject(s->object.get());
    for (auto& b : bodies)
        if (b->in_world) world.removeRigidBody(b->rb.get());
}

void refresh(Backend& w) {
    if (!w.any_dirty) return;
    w.any_dirty = false;
    if (w.attachments_dirty) {
        w.attachments_dirty = false;
        for (auto& s : w.colliders) {
            BodySlot* want = slot_of_body(s->collider->game_object().get_component_in_parent<Rigidbody>());
            if (want == s->body) continue;
            if (s->body) take_out(w, *s->body);
            if (want) take_out(w, *want);
            s->body = want;
            s->dirty = true;
            w.attachments_changed = true;
        }
    }
    for (auto& s : w.colliders)
        if (s->dirty) rebuild_collider(w, *s);
    for (auto& b : w.bodies)
        if (b->dirty) rebuild_body(w, *b);
    w.any_dirty = false;
}

void rebuild_changed_shapes(Backend& w) {
    if (!w.shapes_to_check) return;
    w.shapes_to_check = false;
    for (auto& b : w.bodies) {
        if (!std::exchange(b->check_shape, false) || !b->in_world || b->parts.size() != 1 || !b->parts[0]->reach) continue;
        const btTransform& local = b->compound ? b->compound->getChildTransform(0) : b->frame;
        if (lone_shape_allowed(*b->body, local) == bool(b->compound)) take_out(w, *b);
    }
}

void take_out(Backend& w, BodySlot& b) {
    if (b.in_world) {
        wake_touching(w, *b.rb);
        w.world.removeRigidBody(b.rb.get());
    }
    b.in_world = false;
    b.dirty = true;
    w.any_dirty = true;
}

void drop_object(Backend& w, ColliderSlot& s) {
    if (!s.object) return;
    w.world.removeCollisionObject(s.object.get());
    s.object.reset();
}

void apply_settings(Backend& w, BodySlot& b) {
    const Rigidbody& body = *b.body;
    int c = body.frozen_axes();
    b.rb->setLinearFactor(to_bt(freeze_mask(c, kFreezePositionX, kFreezePositionY, kFreezePositionZ)));
    b.rb->setAngularFactor(to_bt(freeze_mask(c, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ)));
    // A body that cannot turn has no spin for the gyroscopic term to act on: it comes to nothing.
    int flags = b.rb->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    if ((c & kFreezeRotation) == kFreezeRotation) flags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    b.rb->setFlags(flags);
    b.rb->setGravity(body.use_gravity() && !body.is_kinematic() ? to_bt(w.gravity) : btVector3(0, 0, 0));
    wake(b);
}

void wake(BodySlot& b) {
    if (b.in_world && !b.body->is_kinematic()) b.rb->activate();
}

void wake_overlapping(Backend& w, const btCollisionObject& o) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other->getUserIndex() == kBodyObject && other->getActivationState() == ISLAND_SLEEPING) other->activate();
            return true;
        }
    } waker;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    w.broadphase.aabbTest(lo, hi, waker);
}

void wake_touching(Backend& w, const btCollisionObject& o) {
    if (w.unloading) return;
    for (int i = 0, n = w.dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == &o ? m->getBody1() : m->getBody1() == &o ? m->getBody0() : nullptr;
        if (!other) continue;
        // A trigger touches only what is inside it.
        bool trigger = !o.hasContactResponse() || !other->hasContactResponse();
        bool touching = false;
        for (int k = 0; k < m->getNumContacts() && !touching; ++k)
            touching = !trigger || m->getContactPoint(k).getDistance() <= 0;
        if (!touching) continue;
        if (BodySlot* b = body_of(other)) wake(*b);
    }
}

btTransform collider_pose(const ColliderSlot& slot) {
    const Transform& t = slot.collider->transform();
    Quat r = t.rotation();
    return to_bt(t.position() + r * slot.shape_offset, r);
}

Vec3 freeze_mask(int constraints, int x, int y, int z) {
    return Vec3(constraints & x ? 0 : 1, constraints & y ? 0 : 1, constraints & z ? 0 : 1);
}

}  // namespace wc::detail
