/*
 * After a step, casts a sphere along the straight path of each awake, non-kinematic body that
 * moved far enough, then corrects Bullet's pose and velocity directly on a hit.
 */
#include "platform/physics/FastBodySweep.h"

#include "platform/physics/Rigidbody.h"

namespace wc::detail {

namespace {

// What a body's sweep may stop at: solid things other than the body itself.
struct SolidButMe : btCollisionWorld::ClosestConvexResultCallback {
    SolidButMe(const btVector3& from, const btVector3& to, const BodySlot* me)
        : ClosestConvexResultCallback(from, to), me(me) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Triggers give no contact response, so they never stop a body.
        return o->hasContactResponse() && body_of(o) != me && ClosestConvexResultCallback::needsCollision(proxy);
    }
    const BodySlot* me;
};

void sweep(Backend& w, BodySlot& b) {
    btRigidBody& rb = *b.rb;
    btTransform& pose = rb.getWorldTransform();
    // Both ends use the final rotation, so the offset cancels out of the motion and the hit
    // fraction applies equally to the body's origin.
    btVector3 centre = pose.getBasis() * to_bt(b.sweep_centre);
    btVector3 from = b.step_start + centre, to = pose.getOrigin() + centre;
    btVector3 motion = to - from;
    if (motion.length() <= b.sweep_radius) return;
    SolidButMe cb(from, to, &b);
    btSphereShape sphere(b.sweep_radius);
    w.world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), to), cb);
    // At fraction 0 the sphere already touched at the start; stopping there would pin the body in
    // place.
    if (!cb.hasHit() || cb.m_closestHitFraction <= 0) return;
    pose.setOrigin(b.step_start + motion * cb.m_closestHitFraction);
    btVector3 n = cb.m_hitNormalWorld.normalized();
    btVector3 v = rb.getLinearVelocity();
    // Sliding speed is kept: (2, -10, 0) against normal (0, 1, 0) becomes (2, 0, 0).
    if (v.dot(n) < 0) rb.setLinearVelocity(v - n * v.dot(n));
}

}  // namespace

void sweep_fast_bodies(Backend& w) {
    for (auto& b : w.bodies)
        if (b->in_world && b->sweep_radius > 0 && !b->body->is_kinematic() && b->rb->isActive()) sweep(w, *b);
}

}  // namespace wc::detail
