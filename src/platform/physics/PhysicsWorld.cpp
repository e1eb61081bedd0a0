#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace wc {

using namespace detail;

PhysicsWorld& physics(Engine& engine) { return *engine.system<PhysicsWorld>(); }

namespace {

// Rays longer than this lose precision in Bullet; "unbounded" rays stop here.
constexpr float kLongestRay = 100000.0f;
// A body slower than this (units, and radians, per second) for two seconds falls asleep: it costs
// next to nothing until something touches, pushes or moves it. Slow enough that only a body at rest
// ever sleeps.
constexpr float kSleepSpeed = 0.2f;
constexpr float kSleepTurn = 0.2f;

BodySlot* body_of(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) return static_cast<BodySlot*>(o->getUserPointer());
    return static_cast<ColliderSlot*>(o->getUserPointer())->body;
}

// The collider behind a Bullet object; `part` is the compound child for a body.
ColliderSlot* collider_of(const btCollisionObject* o, int part) {
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(o->getUserPointer());
    auto* body = static_cast<BodySlot*>(o->getUserPointer());
    if (body->parts.empty()) return nullptr;
    return body->parts[part >= 0 && size_t(part) < body->parts.size() ? size_t(part) : 0];
}

bool accepts(const ColliderSlot* slot, uint32_t mask, bool triggers) {
    if (!slot) return false;
    const Collider& c = *slot->collider;
    if (!triggers && c.is_trigger()) return false;
    return (mask >> uint32_t(c.game_object().layer())) & 1u;
}

// Colliders of one body never meet each other.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        BodySlot* ba = body_of(static_cast<btCollisionObject*>(a->m_clientObject));
        return !ba || ba != body_of(static_cast<btCollisionObject*>(b->m_clientObject));
    }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o->getUserIndex() == kBodyObject || accepts(static_cast<ColliderSlot*>(o->getUserPointer()), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        ColliderSlot* c = collider_of(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!accepts(c, mask, triggers)) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
    }
    uint32_t mask;
    bool triggers;
    ColliderSlot* hit = nullptr;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestConvexResultCallback(from, to), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o->getUserIndex() == kBodyObject || accepts(static_cast<ColliderSlot*>(o->getUserPointer()), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        // A collider the sphere starts inside is passed over, as rays pass over what holds their origin.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        ColliderSlot* c = collider_of(r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!accepts(c, mask, triggers)) return m_closestHitFraction;
        hit = c;
        return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
    }
    uint32_t mask;
    bool triggers;
    ColliderSlot* hit = nullptr;
};

Vec3 abs3(Vec3 v) { return glm::abs(v); }

// The collider's shape at its object's scale, and where the shape's origin sits in the object's space.
std::unique_ptr<btCollisionShape> make_shape(ColliderSlot& slot, Vec3& offset) {
    Collider& c = *slot.collider;
    Vec3 scale = abs3(c.transform().lossy_scale());
    offset = c.center() * scale;
    slot.field.reset();
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
        float r = capsule->radius() * std::max(scale.x, scale.z);
        float h = capsule->height() * scale.y;
        return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
    }
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) return std::make_unique<btBoxShape>(to_bt(box->size() * scale * 0.5f));
    if (auto* sphere = dynamic_cast<SphereCollider*>(&c))
        return std::make_unique<btSphereShape>(sphere->radius() * std::max({scale.x, scale.y, scale.z}));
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

btTransform collider_pose(const ColliderSlot& slot) {
    const Transform& t = slot.collider->transform();
    Quat r = t.rotation();
    return to_bt(t.position() + r * slot.shape_offset, r);
}

bool same_pose(Vec3 p, Quat r, Vec3 p2, Quat r2) {
    return glm::all(glm::lessThan(glm::abs(p - p2), Vec3(1e-5f))) && std::abs(glm::dot(r, r2)) > 1 - 1e-7f;
}

Vec3 freeze_mask(int constraints, int x, int y, int z) {
    return Vec3(constraints & x ? 0 : 1, constraints & y ? 0 : 1, constraints & z ? 0 : 1);
}

std::string vec_text(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
    return buf;
}

}  // namespace

// ---- The world's state ---------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct Touch {
        PairKey key;         // the two colliders' ids, lower first
        Ref<Collider> a, b;  // a has the lower id
        bool trigger = false;
        std::vector<ContactPoint> contacts;  // normals point from b towards a
        Vec3 relative_velocity{0};           // a's velocity less b's
        bool missed = false;                 // kept from the step before, Bullet found no point this step
    };
    // Touches sorted by key, so contacts are told in the same order every run. Shared, so a touch
    // between sleeping colliders is kept from step to step as it is, and events hold what they tell.
    using Touches = std::vector<std::shared_ptr<const Touch>>;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderSlot>> colliders;  // in the order they were enabled
    std::vector<std::unique_ptr<BodySlot>> bodies;
    Touches touching;
    // Touches ended by handlers while a step's events are told: the events still point into them.
    Touches ended_while_telling;
    bool telling = false;
    std::unordered_map<uint64_t, size_t> touch_index;  // scratch of find_touching: key hash to index
    uint64_t next_id = 1;
    bool attachments_dirty = false;
    bool any_dirty = false;
    bool unloading = false;
    uint32_t default_mask = kAllLayers;
    Vec3 gravity{0, -9.81f, 0};

    Impl() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Push overlapping bodies apart by position only, so a landing never bounces back up.
        world.getSolverInfo().m_splitImpulse = true;
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
        // Only what moves gets its bounds updated; still colliders are updated when they are moved.
        world.setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        for (auto& s : colliders)
            if (s->object) world.removeCollisionObject(s->object.get());
        for (auto& b : bodies)
            if (b->in_world) world.removeRigidBody(b->rb.get());
    }

    uint32_t mask(uint32_t layer_mask) const { return layer_mask == kDefaultRaycastLayers ? default_mask : layer_mask; }

    BodySlot* slot_of_body(Rigidbody* body) { return body ? body->slot() : nullptr; }

    void take_out(BodySlot& b) {
        if (b.in_world) {
            wake_touching(nullptr, &b);
            world.removeRigidBody(b.rb.get());
        }
        b.in_world = false;
        b.dirty = true;
        any_dirty = true;
    }

    void drop_object(ColliderSlot& s) {
        if (!s.object) return;
        world.removeCollisionObject(s.object.get());
        s.object.reset();
    }

    // Brings every changed collider and body up to date; cheap when nothing changed.
    void refresh() {
        if (!any_dirty) return;
        any_dirty = false;
        if (attachments_dirty) {
            attachments_dirty = false;
            for (auto& s : colliders) {
                BodySlot* want = slot_of_body(s->collider->game_object().get_component_in_parent<Rigidbody>());
                if (want == s->body) continue;
                if (s->body) take_out(*s->body);
                if (want) take_out(*want);
                s->body = want;
                s->dirty = true;
            }
        }
        for (auto& s : colliders)
            if (s->dirty) rebuild_collider(*s);
        for (auto& b : bodies)
            if (b->dirty) rebuild_body(*b);
        any_dirty = false;
    }

    void rebuild_collider(ColliderSlot& s) {
        s.dirty = false;
        if (s.body) take_out(*s.body);
        drop_object(s);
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
            world.addCollisionObject(s.object.get(), kBodyGroup, kBodyGroup | kStaticGroup);
        } else {
            // Still parts sleep, so a sleeping body resting on them costs nothing; what they now
            // overlap wakes up to meet them.
            s.object->setActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(s.object.get(), kStaticGroup, kBodyGroup);
            wake_overlapping(*s.object);
        }
    }

    void wake(BodySlot& b) {
        if (b.in_world && !b.body->is_kinematic()) b.rb->activate();
    }

    // Wakes the bodies whose bounds overlap the object's.
    void wake_overlapping(const btCollisionObject& o) {
        struct Waker : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
                if (other->getUserIndex() == kBodyObject && other->getActivationState() == ISLAND_SLEEPING)
                    other->activate();
                return true;
            }
        } waker;
        btVector3 lo, hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        broadphase.aabbTest(lo, hi, waker);
    }

    // Wakes the bodies touching the collider, or any collider of the body: what rests on it must
    // fall when it goes.
    void wake_touching(const ColliderSlot* collider, const BodySlot* body) {
        if (unloading) return;
        auto on = [&](const Ref<Collider>& c) {
            const ColliderSlot* s = c ? c->slot() : nullptr;
            return s && (s == collider || (body && s->body == body));
        };
        auto wake_side = [&](const Ref<Collider>& c) {
            if (c && c->slot() && c->slot()->body) wake(*c->slot()->body);
        };
        for (auto& t : touching) {
            if (on(t->a)) wake_side(t->b);
            if (on(t->b)) wake_side(t->a);
        }
    }

    void rebuild_body(BodySlot& b) {
        b.dirty = false;
        take_out(b);
        b.dirty = false;
        Rigidbody& body = *b.body;
        const Transform& bt = body.transform();
        Vec3 position = bt.position();
        Quat rotation = bt.rotation();
        Quat inverse = glm::inverse(rotation);

        auto compound = std::make_unique<btCompoundShape>();
        b.parts.clear();
        for (auto& s : colliders) {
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
        if (!b.rb) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
            info.m_friction = 0.8f;
            b.rb = std::make_unique<btRigidBody>(info);
            b.rb->setUserIndex(kBodyObject);
            b.rb->setUserPointer(&b);
            b.rb->setLinearVelocity(to_bt(body.velocity()));
            b.rb->setAngularVelocity(to_bt(body.angular_velocity()));
        } else {
            b.rb->setCollisionShape(compound.get());
            b.rb->setMassProps(mass, inertia);
        }
        b.compound = std::move(compound);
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
        b.sweep_radius = 0;
        if (!b.parts.empty()) {
            btVector3 lo, hi;
            b.compound->getAabb(btTransform::getIdentity(), lo, hi);
            b.sweep_radius = (hi - lo).m_floats[(hi - lo).minAxis()] * 0.4f;
            b.sweep_centre = from_bt((lo + hi) * 0.5f);
        }
        b.rb->setWorldTransform(to_bt(position, rotation));
        b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
        world.addRigidBody(b.rb.get(), kBodyGroup, kBodyGroup | kStaticGroup);
        b.in_world = true;
        apply_settings(b);
        b.written_position = position;
        b.written_rotation = rotation;
    }

    void apply_settings(BodySlot& b) {
        const Rigidbody& body = *b.body;
        int c = body.constraints();
        b.rb->setLinearFactor(to_bt(freeze_mask(c, kFreezePositionX, kFreezePositionY, kFreezePositionZ)));
        b.rb->setAngularFactor(to_bt(freeze_mask(c, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ)));
        b.rb->setGravity(body.use_gravity() && !body.is_kinematic() ? to_bt(gravity) : btVector3(0, 0, 0));
        wake(b);
    }

    // A body that moved further in one step than its sweep sphere is wide is swept back along its
    // path, and stopped where it first met something solid, so it cannot pass through the ground.
    void sweep_fast_bodies() {
        for (auto& bp : bodies) {
            BodySlot& b = *bp;
            if (!b.in_world || b.sweep_radius <= 0 || b.body->is_kinematic() || !b.rb->isActive()) continue;
            btRigidBody& rb = *b.rb;
            btTransform& pose = rb.getWorldTransform();
            btVector3 centre = pose.getBasis() * to_bt(b.sweep_centre);
            btVector3 from = b.step_start + centre, to = pose.getOrigin() + centre;
            btVector3 motion = to - from;
            if (motion.length() <= b.sweep_radius) continue;
            struct NotMe : btCollisionWorld::ClosestConvexResultCallback {
                NotMe(const btVector3& a, const btVector3& z, BodySlot* me) : ClosestConvexResultCallback(a, z), me(me) {}
                bool needsCollision(btBroadphaseProxy* proxy) const override {
                    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                    return o->hasContactResponse() && body_of(o) != me && ClosestConvexResultCallback::needsCollision(proxy);
                }
                BodySlot* me;
            } cb(from, to, &b);
            btSphereShape sphere(b.sweep_radius);
            world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), cb);
            if (!cb.hasHit() || cb.m_closestHitFraction <= 0) continue;
            pose.setOrigin(b.step_start + motion * cb.m_closestHitFraction);
            btVector3 n = cb.m_hitNormalWorld.normalized();
            btVector3 v = rb.getLinearVelocity();
            if (v.dot(n) < 0) rb.setLinearVelocity(v - n * v.dot(n));
        }
    }

    // Puts the bodies and colliders under `object` where their transforms are now, at rest or not.
    // Moves requested before are dropped: they were aimed in the old place.
    void follow(GameObject& object, bool at_rest) {
        refresh();
        for (auto& b : bodies) {
            if (!b->in_world || !b->body->transform().is_child_of(object.transform())) continue;
            const Transform& t = b->body->transform();
            b->rb->setWorldTransform(to_bt(t.position(), t.rotation()));
            b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
            wake(*b);
            if (at_rest) {
                b->rb->setLinearVelocity(btVector3(0, 0, 0));
                b->rb->setAngularVelocity(btVector3(0, 0, 0));
            }
            b->written_position = t.position();
            b->written_rotation = t.rotation();
            b->has_move = b->has_turn = false;
        }
        for (auto& s : colliders) {
            if (!s->object || !s->collider->transform().is_child_of(object.transform())) continue;
            s->object->setWorldTransform(collider_pose(*s));
            s->synced_position = s->collider->transform().position();
            s->synced_rotation = s->collider->transform().rotation();
            world.updateSingleAabb(s->object.get());
            if (!s->body) wake_overlapping(*s->object);
        }
    }

    // Moves made by hand (or by kinematic bodies and their move requests) reach Bullet before a step.
    void sync_before_step(float dt) {
        for (auto& bp : bodies) {
            BodySlot& b = *bp;
            if (!b.in_world) continue;
            Rigidbody& body = *b.body;
            Transform& t = body.transform();
            btRigidBody& rb = *b.rb;
            Vec3 p = t.position();
            Quat r = t.rotation();
            if (body.is_kinematic()) {
                Vec3 target = b.has_move ? b.move_position : p;
                Quat turn = b.has_turn ? b.move_rotation : r;
                // Bullet derives the push velocity from the last pose and this one.
                rb.setWorldTransform(to_bt(target, turn));
            } else {
                if (!same_pose(p, r, b.written_position, b.written_rotation)) {
                    rb.setWorldTransform(to_bt(p, r));
                    rb.setInterpolationWorldTransform(rb.getWorldTransform());
                    rb.activate();
                }
                if (b.has_move) rb.getWorldTransform().setOrigin(to_bt(b.move_position));
                if (b.has_turn) rb.getWorldTransform().setRotation(to_bt(b.move_rotation));
                if (b.has_move || b.has_turn) rb.activate();
                if (!rb.isActive()) {
                    b.step_start = rb.getWorldTransform().getOrigin();
                    continue;
                }
                int c = body.constraints();
                Vec3 v = from_bt(rb.getLinearVelocity()) * std::max(0.0f, 1 - body.drag() * dt);
                Vec3 w = from_bt(rb.getAngularVelocity()) * std::max(0.0f, 1 - body.angular_drag() * dt);
                rb.setLinearVelocity(to_bt(v * freeze_mask(c, kFreezePositionX, kFreezePositionY, kFreezePositionZ)));
                rb.setAngularVelocity(to_bt(w * freeze_mask(c, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ)));
            }
            b.step_start = rb.getWorldTransform().getOrigin();
        }
        for (auto& s : colliders) {
            if (!s->object) continue;
            const Transform& t = s->collider->transform();
            Vec3 p = t.position();
            Quat r = t.rotation();
            if (same_pose(p, r, s->synced_position, s->synced_rotation)) continue;
            s->synced_position = p;
            s->synced_rotation = r;
            s->object->setWorldTransform(collider_pose(*s));
            world.updateSingleAabb(s->object.get());
            if (!s->body) wake_overlapping(*s->object);
        }
    }

    void write_after_step() {
        for (auto& bp : bodies) {
            BodySlot& b = *bp;
            if (!b.in_world) continue;
            Rigidbody& body = *b.body;
            btRigidBody& rb = *b.rb;
            if (!rb.isActive()) {  // asleep where it was written last
                b.has_move = b.has_turn = false;
                continue;
            }
            if (!body.is_kinematic()) {
                btVector3 w = rb.getAngularVelocity();
                float limit = body.max_angular_velocity();
                if (w.length() > limit) rb.setAngularVelocity(w.normalized() * limit);
            }
            if (!body.is_kinematic() || b.has_move || b.has_turn) {
                Vec3 p = from_bt(rb.getWorldTransform().getOrigin());
                Quat r = from_bt(rb.getWorldTransform().getRotation());
                body.transform().set_position(p);
                body.transform().set_rotation(r);
                b.written_position = body.transform().position();
                b.written_rotation = body.transform().rotation();
            }
            b.has_move = b.has_turn = false;
        }
    }

    Vec3 velocity_of(const ColliderSlot* s) const {
        return s && s->body && s->body->in_world ? from_bt(s->body->rb->getLinearVelocity()) : Vec3(0);
    }

    // Whether the collider's Bullet object sleeps (still colliders always do).
    static bool asleep(const Ref<Collider>& c) {
        const ColliderSlot* s = c ? c->slot() : nullptr;
        if (!s) return false;
        const btCollisionObject* o = s->object ? s->object.get() : s->body ? s->body->rb.get() : nullptr;
        return o && !o->isActive();
    }

    static bool by_key(const std::shared_ptr<const Touch>& x, const std::shared_ptr<const Touch>& y) { return x->key < y->key; }

    // Pairs touching after this step, sorted by key: from Bullet's contact manifolds, and as they
    // were for pairs that sleep on both sides (Bullet leaves their manifolds alone).
    Touches find_touching() {
        Touches now;
        now.reserve(touching.size());
        for (auto& t : touching)
            if (asleep(t->a) && asleep(t->b)) now.push_back(t);
        std::vector<std::shared_ptr<Touch>> fresh;
        touch_index.clear();
        int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) continue;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                ColliderSlot* s0 = collider_of(m->getBody0(), pt.m_index0);
                ColliderSlot* s1 = collider_of(m->getBody1(), pt.m_index1);
                if (!s0 || !s1 || s0 == s1) continue;
                bool trigger = s0->collider->is_trigger() || s1->collider->is_trigger();
                if (trigger && pt.getDistance() > 0) continue;
                // Collisions need something that the solver moves.
                auto dynamic = [](ColliderSlot* s) { return s->body && !s->body->body->is_kinematic(); };
                if (!trigger && !dynamic(s0) && !dynamic(s1)) continue;
                bool swap = s1->id < s0->id;
                if (swap) std::swap(s0, s1);
                const PairKey key{s0->id, s1->id};
                auto [at, added] = touch_index.try_emplace(s0->id * 0x9E3779B97F4A7C15ull ^ s1->id, fresh.size());
                if (!added && fresh[at->second]->key != key) {
                    // Two pairs with one hash: look the pair up the slow way.
                    auto it = std::find_if(fresh.begin(), fresh.end(), [&](auto& t) { return t->key == key; });
                    added = it == fresh.end();
                    at->second = added ? fresh.size() : size_t(it - fresh.begin());
                }
                if (added) {
                    auto touch = std::make_shared<Touch>();
                    touch->key = key;
                    touch->a = s0->collider;
                    touch->b = s1->collider;
                    touch->trigger = trigger;
                    touch->relative_velocity = velocity_of(s0) - velocity_of(s1);
                    fresh.push_back(std::move(touch));
                }
                if (!trigger) {
                    // Bullet's normal points from body1 towards body0.
                    Vec3 normal = from_bt(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
                    fresh[at->second]->contacts.push_back(
                        {from_bt(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB()), normal, pt.getDistance()});
                }
            }
        }
        std::sort(fresh.begin(), fresh.end(), by_key);
        Touches all;
        all.reserve(now.size() + fresh.size());
        std::merge(std::make_move_iterator(now.begin()), std::make_move_iterator(now.end()),
                   std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()),
                   std::back_inserter(all), [](const auto& x, const auto& y) { return x->key < y->key; });
        return all;
    }

    // For two lists sorted by key: which entries of `x` are also in `y`, and which of `y` in `x`.
    static void match(const Touches& x, const Touches& y, std::vector<char>& x_in_y, std::vector<char>& y_in_x) {
        x_in_y.assign(x.size(), 0);
        y_in_x.assign(y.size(), 0);
        for (size_t i = 0, j = 0; i < x.size() && j < y.size();) {
            if (x[i]->key < y[j]->key) ++i;
            else if (y[j]->key < x[i]->key) ++j;
            else x_in_y[i++] = y_in_x[j++] = 1;
        }
    }

    enum class Phase { Enter, Stay, Exit };

    // Calls `f` for each behaviour on the collider's object and, when it differs, on its body's object.
    template <class F>
    void each_receiver(Collider& c, F&& f) {
        auto visit = [&](GameObject& o) {
            if (!o.active_in_hierarchy()) return;
            for (auto& comp : o.components())
                if (comp->class_info().is_a(Behaviour::static_class())) f(*comp);
        };
        visit(c.game_object());
        // The collider's body as attached_rigidbody() gives it, without looking this world up again.
        if (!c.slot()) return;
        refresh();
        const ColliderSlot* slot = c.slot();
        Rigidbody* body = slot && slot->body ? slot->body->body : nullptr;
        if (body && &body->game_object() != &c.game_object()) visit(body->game_object());
    }

    std::vector<Ref<Component>> receivers(Collider& c) {
        std::vector<Ref<Component>> out;
        each_receiver(c, [&](Component& comp) { out.emplace_back(&comp); });
        return out;
    }

    bool heard(Collider& c) {
        bool any = false;
        each_receiver(c, [&](Component&) { any = true; });
        return any;
    }

    static Collision collision_for(Collider& other, const Touch& touch, bool side_a) {
        Collision out;
        out.collider = &other;
        out.rigidbody = other.attached_rigidbody();
        out.relative_velocity = side_a ? touch.relative_velocity : -touch.relative_velocity;
        out.contacts = touch.contacts;
        if (!side_a)
            for (auto& c : out.contacts) c.normal = -c.normal;
        return out;
    }

    // Tells one side of the pair; `self` is that side's collider.
    void tell(Collider& self, Collider& other_collider, const Touch& touch, bool side_a, Phase phase) {
        std::vector<Ref<Component>> list = receivers(self);
        Ref<Collider> other = &other_collider;
        if (touch.trigger) {
            for (auto& r : list) {
                if (!r || !other) continue;
                if (phase == Phase::Enter) r->on_trigger_enter(*other);
                else if (phase == Phase::Stay) r->on_trigger_stay(*other);
                else r->on_trigger_exit(*other);
            }
            return;
        }
        if (list.empty()) return;
        Collision collision = collision_for(other_collider, touch, side_a);
        for (auto& r : list) {
            if (!r) continue;
            if (phase == Phase::Enter) r->on_collision_enter(collision);
            else if (phase == Phase::Stay) r->on_collision_stay(collision);
            else r->on_collision_exit(collision);
        }
    }

    void tell_both(const Touch& touch, Phase phase) {
        // Most touches (a crate on the ground) have no behaviour on either side: nothing to tell.
        Collider* side_a = touch.a.get();
        Collider* side_b = touch.b.get();
        if (!side_a || !side_b || (!heard(*side_a) && !heard(*side_b))) return;
        Ref<Collider> a = touch.a, b = touch.b;
        // Enter and stay only while both are still in the world; an earlier handler may have removed one.
        auto live = [&] { return a && b && (phase == Phase::Exit || (a->slot() && b->slot())); };
        if (live()) tell(*a, *b, touch, true, phase);
        if (live()) tell(*b, *a, touch, false, phase);
    }

    void report_contacts() {
        Touches now = find_touching();
        std::vector<char> was, goes_on;
        match(now, touching, was, goes_on);
        // A resting body's contact point flickers out for a single step now and then; one step
        // without a point is not yet a parting.
        Touches kept;
        for (size_t j = 0; j < touching.size(); ++j)
            if (!goes_on[j] && !touching[j]->trigger && !touching[j]->missed) {
                auto touch = std::make_shared<Touch>(*touching[j]);
                touch->missed = true;
                kept.push_back(std::move(touch));
            }
        if (!kept.empty()) {
            Touches all;
            std::merge(now.begin(), now.end(), kept.begin(), kept.end(), std::back_inserter(all), by_key);
            now = std::move(all);
            match(now, touching, was, goes_on);
        }
        struct Event {
            const Touch* touch;
            Phase phase;
        };
        std::vector<Event> events;
        events.reserve(now.size() + touching.size());
        for (int pass = 0; pass < 2; ++pass) {  // triggers first, then collisions
            bool triggers = pass == 0;
            for (size_t i = 0; i < now.size(); ++i)
                if (now[i]->trigger == triggers) events.push_back({now[i].get(), was[i] ? Phase::Stay : Phase::Enter});
            for (size_t j = 0; j < touching.size(); ++j)
                if (touching[j]->trigger == triggers && !goes_on[j]) events.push_back({touching[j].get(), Phase::Exit});
        }
        // The events point into the touches of `before` and `touching`, and those handlers end
        // (kept in ended_while_telling) until all are told.
        Touches before = std::exchange(touching, std::move(now));
        bool outer = !std::exchange(telling, true);
        for (auto& e : events) tell_both(*e.touch, e.phase);
        if (outer) {
            telling = false;
            ended_while_telling.clear();
        }
    }

    // A collider leaving the world ends its contacts at once, so the other side hears an exit.
    void end_contacts(const ColliderSlot& s) {
        Touches ended, kept;
        for (auto& t : touching) (t->key.first == s.id || t->key.second == s.id ? ended : kept).push_back(std::move(t));
        touching = std::move(kept);
        if (!unloading)
            for (auto& touch : ended) {
                bool self_is_a = touch->a.get() == s.collider;
                Collider* other = self_is_a ? touch->b.get() : touch->a.get();
                if (other) tell(*other, *s.collider, *touch, !self_is_a, Phase::Exit);
            }
        if (telling)
            ended_while_telling.insert(ended_while_telling.end(), std::make_move_iterator(ended.begin()),
                                       std::make_move_iterator(ended.end()));
    }
};

// ---- The system ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    impl_->default_mask = engine.project.default_raycast_layers();
    impl_->world.setGravity(to_bt(gravity_));
    impl_->gravity = gravity_;
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::set_gravity(Vec3 g) {
    gravity_ = g;
    impl_->gravity = g;
    impl_->world.setGravity(to_bt(g));
    for (auto& b : impl_->bodies)
        if (b->in_world) impl_->apply_settings(*b);
}

void PhysicsWorld::refresh() { impl_->refresh(); }

bool PhysicsWorld::ray_cast(Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance, uint32_t layer_mask,
                            QueryTriggers triggers) {
    impl_->refresh();
    float length = glm::length(direction);
    if (length <= 0 || !(max_distance > 0)) return false;
    float distance = std::min(max_distance, kLongestRay);
    btVector3 from = to_bt(origin), to = to_bt(origin + direction / length * distance);
    RayCallback cb(from, to, impl_->mask(layer_mask), triggers == QueryTriggers::Collide);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hit) return false;
    hit.collider = cb.hit->collider;
    hit.point = from_bt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(from_bt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * distance;
    return true;
}

bool PhysicsWorld::sphere_cast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float max_distance,
                               uint32_t layer_mask, QueryTriggers triggers) {
    impl_->refresh();
    float length = glm::length(direction);
    if (length <= 0 || !(max_distance > 0) || !(radius > 0)) return false;
    float distance = std::min(max_distance, kLongestRay);
    Vec3 end = origin + direction / length * distance;
    btSphereShape sphere(radius);
    btTransform from = to_bt(origin, identity_quat()), to = to_bt(end, identity_quat());
    SweepCallback cb(from.getOrigin(), to.getOrigin(), impl_->mask(layer_mask), triggers == QueryTriggers::Collide);
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit() || !cb.hit) return false;
    hit.collider = cb.hit->collider;
    hit.point = from_bt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(from_bt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * distance;
    return true;
}

bool PhysicsWorld::bullet_ray_test(Vec3 from, Vec3 to, Vec3& point) {
    btCollisionWorld::ClosestRayResultCallback cb(to_bt(from), to_bt(to));
    impl_->world.rayTest(to_bt(from), to_bt(to), cb);
    if (cb.hasHit()) point = from_bt(cb.m_hitPointWorld);
    return cb.hasHit();
}

int PhysicsWorld::contact_count(const Collider& collider) const {
    if (!collider.slot()) return 0;
    uint64_t id = collider.slot()->id;
    int n = 0;
    for (auto& touch : impl_->touching) n += touch->key.first == id || touch->key.second == id;
    return n;
}

void PhysicsWorld::fixed_step(float dt) {
    impl_->refresh();
    impl_->sync_before_step(dt);
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->sweep_fast_bodies();
    impl_->write_after_step();
    impl_->report_contacts();
}

void PhysicsWorld::scene_unloading() { impl_->unloading = true; }

void PhysicsWorld::scene_loaded() { impl_->unloading = false; }

void PhysicsWorld::object_teleported(GameObject& object) { impl_->follow(object, true); }

void PhysicsWorld::object_shifted(GameObject& object) { impl_->follow(object, false); }

void PhysicsWorld::describe(const GameObject& object, std::string& out) const {
    for (auto& comp : object.components()) {
        if (auto* body = dynamic_cast<Rigidbody*>(comp.get())) {
            out += "  physics: body " + std::string(body->slot() ? "in the world" : "not in the world") +
                   ", velocity " + vec_text(body->velocity()) + ", angular velocity " +
                   vec_text(body->angular_velocity()) + "\n";
        } else if (auto* c = dynamic_cast<Collider*>(comp.get())) {
            Rigidbody* body = c->attached_rigidbody();
            out += "  physics: " + c->class_info().name + (c->is_trigger() ? " trigger" : "") +
                   (body ? " on the body of \"" + body->game_object().name() + "\"" : " static") + ", touching " +
                   std::to_string(contact_count(*c)) + "\n";
        }
    }
}

// ---- Registration from the components -------------------------------------------------------------

void PhysicsWorld::add_collider(Collider& collider) {
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->id = impl_->next_id++;
    collider.slot_ = slot.get();
    impl_->colliders.push_back(std::move(slot));
    impl_->attachments_dirty = impl_->any_dirty = true;
}

void PhysicsWorld::remove_collider(Collider& collider) {
    ColliderSlot* s = collider.slot_;
    if (!s) return;
    impl_->wake_touching(s, nullptr);
    if (s->body) impl_->take_out(*s->body);
    impl_->drop_object(*s);
    collider.slot_ = nullptr;
    // Out of the list before the exit contacts run: their handlers may cast rays, which refresh the
    // world and would build this slot's object again, to be freed while Bullet still holds it.
    auto& list = impl_->colliders;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == s; });
    std::unique_ptr<ColliderSlot> removed = std::move(*it);
    list.erase(it);
    impl_->end_contacts(*removed);
}

void PhysicsWorld::collider_changed(Collider& collider) {
    if (!collider.slot_) return;
    collider.slot_->dirty = true;
    impl_->any_dirty = true;
}

void PhysicsWorld::add_body(Rigidbody& body) {
    auto slot = std::make_unique<BodySlot>();
    slot->body = &body;
    slot->id = impl_->next_id++;
    body.slot_ = slot.get();
    impl_->bodies.push_back(std::move(slot));
    impl_->attachments_dirty = impl_->any_dirty = true;
}

void PhysicsWorld::remove_body(Rigidbody& body) {
    BodySlot* b = body.slot_;
    if (!b) return;
    body.velocity_ = body.velocity();
    body.angular_velocity_ = body.angular_velocity();
    if (b->in_world) {
        impl_->wake_touching(nullptr, b);
        impl_->world.removeRigidBody(b->rb.get());
    }
    for (auto& s : impl_->colliders)
        if (s->body == b) {
            s->body = nullptr;
            s->dirty = true;
        }
    body.slot_ = nullptr;
    auto& list = impl_->bodies;
    list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == b; }));
    impl_->attachments_dirty = impl_->any_dirty = true;
}

void PhysicsWorld::body_changed(Rigidbody& body) {
    BodySlot* b = body.slot_;
    if (!b) return;
    if (b->in_world && !b->dirty) impl_->apply_settings(*b);
}

void PhysicsWorld::body_rebuild(Rigidbody& body) {
    if (body.slot_) impl_->take_out(*body.slot_);
}

}  // namespace wc
