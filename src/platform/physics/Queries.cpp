/*
 * Answers ray and sphere casts with Bullet's closest-hit tests, filtered by layer and trigger
 * flag. Each cast hands the world a callback that filters twice: whole objects in needsCollision,
 * then single colliders in addSingleResult, which also remembers the collider behind the nearest
 * hit. record then fills the caller's hit, which stays untouched when a cast returns false.
 */
#include "platform/physics/Queries.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace wc::detail {

namespace {

// Rays longer than this lose precision in Bullet; "unbounded" rays stop here.
constexpr float kLongestRay = 100000.0f;

// The layer picks one bit of the mask: layer 8 passes with mask 0x100. Layers must lie in 0 to 31
// for the shift to be valid.
bool accepts(const ColliderSlot* slot, uint32_t mask, bool triggers) {
    if (!slot) return false;
    const Collider& c = *slot->collider;
    if (!triggers && c.is_trigger()) return false;
    return (mask >> uint32_t(c.game_object().layer())) & 1u;
}

// A body's compound is looked into part by part; other objects are one collider each.
bool may_hit(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The body test comes first because only the other objects have their user pointer read as a
    // ColliderSlot.
    return o->getUserIndex() == kBodyObject || accepts(static_cast<ColliderSlot*>(o->getUserPointer()), mask, triggers);
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return may_hit(proxy, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        // For a compound, Bullet puts the child's index in m_triangleIndex, which lets collider_of
        // find the part that was hit; -1 stands for no shape info.
        ColliderSlot* c = collider_of(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        // Returning the fraction unchanged keeps the search range, so a refused collider doesn't
        // hide one behind it.
        if (!accepts(c, mask, triggers)) return m_closestHitFraction;
        // No distance check is needed: Bullet reports only hits nearer than the closest so far,
        // and the base call below narrows that range.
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
    bool needsCollision(btBroadphaseProxy* proxy) const override { return may_hit(proxy, mask, triggers); }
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

void record(const ColliderSlot& collider, const btVector3& point, const btVector3& normal, float fraction, float distance,
            RaycastHit& hit) {
    hit.collider = collider.collider;
    hit.point = from_bt(point);
    hit.normal = glm::normalize(from_bt(normal));
    // The fraction is of the whole cast: 0.25 of a 40 unit cast is a distance of 10.
    hit.distance = fraction * distance;
}

}  // namespace

bool ray_cast(Backend& w, Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance, uint32_t mask, bool triggers) {
    float length = glm::length(direction);
    // A zero direction can't be normalised, and the negated comparison also refuses a NaN
    // distance.
    if (length <= 0 || !(max_distance > 0)) return false;
    // Also makes the default infinite distance finite, without which the end point could not be
    // computed.
    float distance = std::min(max_distance, kLongestRay);
    btVector3 from = to_bt(origin), to = to_bt(origin + direction / length * distance);
    RayCallback cb(from, to, mask, triggers);
    w.world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hit) return false;
    record(*cb.hit, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction, distance, hit);
    return true;
}

bool sphere_cast(Backend& w, Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float max_distance, uint32_t mask,
                 bool triggers) {
    float length = glm::length(direction);
    if (length <= 0 || !(max_distance > 0) || !(radius > 0)) return false;
    float distance = std::min(max_distance, kLongestRay);
    Vec3 end = origin + direction / length * distance;
    btSphereShape sphere(radius);
    // Both ends have the same rotation, so the sweep is pure translation.
    btTransform from = to_bt(origin, identity_quat()), to = to_bt(end, identity_quat());
    SweepCallback cb(from.getOrigin(), to.getOrigin(), mask, triggers);
    w.world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit() || !cb.hit) return false;
    // The distance is how far the sphere's centre travelled, not how far the contact point lies: a
    // sphere of radius 0.5 dropped from 10 above a floor records 9.5.
    record(*cb.hit, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction, distance, hit);
    return true;
}

}  // namespace wc::detail
