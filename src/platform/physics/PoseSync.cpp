/*
 * Carries poses both ways between transforms and Bullet. Before a step, sync_before_step pushes
 * hand-made moves and move requests into Bullet; after it, write_after_step copies the simulated
 * poses back. The pose last written or synced is kept in the slot, and a transform that differs
 * from it counts as moved by hand, so code here that aligns the two sides must store that pose
 * too. follow aligns a whole subtree at once, outside this cycle.
 */
#include "platform/physics/PoseSync.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Mirror.h"
#include "platform/physics/Rigidbody.h"

namespace wc::detail {

namespace {

// The absolute value is there because q and -q are the same rotation. Positions may differ by just
// under 1e-5 on each axis, and turns by roughly 0.001 radians, before they count as a move.
bool same_pose(Vec3 p, Quat r, Vec3 p2, Quat r2) {
    return glm::all(glm::lessThan(glm::abs(p - p2), Vec3(1e-5f))) && std::abs(glm::dot(r, r2)) > 1 - 1e-7f;
}

void sync_body(BodySlot& b, float dt) {
    Rigidbody& body = *b.body;
    Transform& t = body.transform();
    btRigidBody& rb = *b.rb;
    Vec3 p = t.position();
    Quat r = t.rotation();
    if (body.is_kinematic()) {
        // Without a request a kinematic body goes where its transform is, so moving the transform
        // and calling move_position both drive it.
        Vec3 target = b.has_move ? b.move_position : p;
        Quat turn = b.has_turn ? b.move_rotation : r;
        // Bullet derives the push velocity from the last pose and this one.
        rb.setWorldTransform(bullet_pose(b, target, turn));
        b.step_start = rb.getWorldTransform().getOrigin();
        return;
    }
    if (!same_pose(p, r, b.written_position, b.written_rotation)) {
        rb.setWorldTransform(bullet_pose(b, p, r));
        // The interpolation pose jumps along with the body, so the hand move is not taken for
        // motion.
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.activate();
    }
    // Runs after the hand move, so a request wins over it. A request for only a position or only a
    // rotation keeps the other half as it is.
    if (b.has_move || b.has_turn) {
        if (b.compound) {
            if (b.has_move) rb.getWorldTransform().setOrigin(to_bt(b.move_position));
            if (b.has_turn) rb.getWorldTransform().setRotation(to_bt(b.move_rotation));
        } else {
            Vec3 at;
            Quat turn;
            body_pose(b, at, turn);
            rb.setWorldTransform(bullet_pose(b, b.has_move ? b.move_position : at, b.has_turn ? b.move_rotation : turn));
        }
        rb.activate();
    }
    b.step_start = rb.getWorldTransform().getOrigin();
    if (!rb.isActive()) return;
    int c = body.frozen_axes();
    // With drag 2 and a step of 0.02 the factor is 0.96. The clamp at 0 matters once drag * dt
    // passes 1, where the velocity would otherwise turn round.
    Vec3 v = from_bt(rb.getLinearVelocity()) * std::max(0.0f, 1 - body.drag() * dt);
    Vec3 w = from_bt(rb.getAngularVelocity()) * std::max(0.0f, 1 - body.angular_drag() * dt);
    rb.setLinearVelocity(to_bt(v * freeze_mask(c, kFreezePositionX, kFreezePositionY, kFreezePositionZ)));
    rb.setAngularVelocity(to_bt(w * freeze_mask(c, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ)));
}

// A collider with its own Bullet object (still, or a trigger on a body) moved by hand.
void sync_collider(Backend& w, ColliderSlot& s) {
    const Transform& t = s.collider->transform();
    Vec3 p = t.position();
    Quat r = t.rotation();
    if (same_pose(p, r, s.synced_position, s.synced_rotation)) return;
    s.synced_position = p;
    s.synced_rotation = r;
    s.object->setWorldTransform(collider_pose(s));
    // Bullet finds pairs and query candidates by bounding box, so the box must follow the new
    // pose.
    w.world.updateSingleAabb(s.object.get());
    if (!s.body) wake_overlapping(w, *s.object);
}

}  // namespace

void sync_before_step(Backend& w, float dt) {
    for (auto& b : w.bodies)
        if (b->in_world) sync_body(*b, dt);
    for (auto& s : w.colliders)
        if (s->object) sync_collider(w, *s);
}

bool write_after_step(Backend& w) {
    bool woke = false;
    for (auto& bp : w.bodies) {
        BodySlot& b = *bp;
        if (!b.in_world) continue;
        Rigidbody& body = *b.body;
        btRigidBody& rb = *b.rb;
        bool asleep = !rb.isActive();
        // Reads the flag of the step before, so it must come before the next line overwrites it.
        woke |= b.asleep_after_step && !asleep;
        b.asleep_after_step = asleep;
        if (asleep) {  // where it was written last
            b.has_move = b.has_turn = false;
            continue;
        }
        if (!body.is_kinematic()) {
            btVector3 turn = rb.getAngularVelocity();
            float limit = body.max_angular_velocity();
            // Scales the turn down and keeps its axis: 10 radians per second with a limit of 7
            // becomes 7.
            if (turn.length() > limit) rb.setAngularVelocity(turn.normalized() * limit);
        }
        // A kinematic body without a request is led by its transform, so nothing is written back.
        if (!body.is_kinematic() || b.has_move || b.has_turn) {
            Vec3 p;
            Quat r;
            body_pose(b, p, r);
            body.transform().set_position(p);
            body.transform().set_rotation(r);
            // Read back from the transform instead of copied from p and r, so rounding on the way
            // in can't pass for a hand move at the next step.
            b.written_position = body.transform().position();
            b.written_rotation = body.transform().rotation();
        }
        b.has_move = b.has_turn = false;
    }
    return woke;
}

void follow(Backend& w, GameObject& object, bool at_rest) {
    refresh(w);
    for (auto& b : w.bodies) {
        if (!b->in_world || !b->body->transform().is_child_of(object.transform())) continue;
        const Transform& t = b->body->transform();
        b->rb->setWorldTransform(bullet_pose(*b, t.position(), t.rotation()));
        b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
        wake(*b);
        if (at_rest) {
            b->rb->setLinearVelocity(btVector3(0, 0, 0));
            b->rb->setAngularVelocity(btVector3(0, 0, 0));
        }
        // Stored so that the next sync_body doesn't see this same move as a new one.
        b->written_position = t.position();
        b->written_rotation = t.rotation();
        b->has_move = b->has_turn = false;
    }
    for (auto& s : w.colliders) {
        if (!s->object || !s->collider->transform().is_child_of(object.transform())) continue;
        s->object->setWorldTransform(collider_pose(*s));
        s->synced_position = s->collider->transform().position();
        s->synced_rotation = s->collider->transform().rotation();
        w.world.updateSingleAabb(s->object.get());
        if (!s->body) wake_overlapping(w, *s->object);
    }
}

}  // namespace wc::detail
