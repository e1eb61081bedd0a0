/*
 * Keeps Bullet in step with the engine's components and tells them what touched. Components
 * register colliders and bodies as slots, that work is marked pending, and a refresh before the
 * step or a filtered cast builds it. A fixed step feeds poses in, advances Bullet, writes poses
 * back, then settles which contacts began, go on or ended and tells them. The world owns the slots
 * and the components hold plain pointers, so removal clears a pointer before its slot is freed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/FastBodySweep.h"
#include "platform/physics/Mirror.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PoseSync.h"
#include "platform/physics/Queries.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Touches.h"

namespace wc {

using namespace detail;

PhysicsWorld& physics(Engine& engine) { return *engine.system<PhysicsWorld>(); }

namespace {

std::string vec_text(Vec3 v) {
    // A text longer than the buffer is cut, not written past it.
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
    return buf;
}

}  // namespace

struct PhysicsWorld::Impl {
    Backend backend;
    Touches touches;
    uint64_t listeners_seen = 0;  // the world's count of behaviours added that hear contacts

    // kDefaultRaycastLayers is 0, so a mask of 0 means the project's default layers, not "no
    // layers"; a mask such as 8 passes through unchanged.
    uint32_t mask(uint32_t layer_mask) const {
        return layer_mask == kDefaultRaycastLayers ? backend.default_mask : layer_mask;
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    impl_->backend.default_mask = engine.project.default_raycast_layers();
    impl_->backend.world.setGravity(to_bt(gravity_));
    impl_->backend.gravity = gravity_;
}

// Defaulted here, where Impl is complete: unique_ptr cannot delete a type that is only declared.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::set_gravity(Vec3 g) {
    gravity_ = g;
    impl_->backend.gravity = g;
    impl_->backend.world.setGravity(to_bt(g));
    // Each Bullet body carries its own gravity, and Bullet's world setter passes over sleeping
    // bodies, so the settings are applied again body by body.
    for (auto& b : impl_->backend.bodies)
        if (b->in_world) apply_settings(impl_->backend, *b);
}

void PhysicsWorld::refresh() { detail::refresh(impl_->backend); }

bool PhysicsWorld::ray_cast(Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance, uint32_t layer_mask,
                            QueryTriggers triggers) {
    detail::refresh(impl_->backend);
    return detail::ray_cast(impl_->backend, origin, direction, hit, max_distance, impl_->mask(layer_mask),
                            triggers == QueryTriggers::Collide);
}

bool PhysicsWorld::sphere_cast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float max_distance,
                               uint32_t layer_mask, QueryTriggers triggers) {
    detail::refresh(impl_->backend);
    return detail::sphere_cast(impl_->backend, origin, radius, direction, hit, max_distance, impl_->mask(layer_mask),
                               triggers == QueryTriggers::Collide);
}

bool PhysicsWorld::bullet_ray_test(Vec3 from, Vec3 to, Vec3& point) {
    btCollisionWorld::ClosestRayResultCallback cb(to_bt(from), to_bt(to));
    // Tests the world as it was last built, without a refresh; `point` keeps its old value on a
    // miss.
    impl_->backend.world.rayTest(to_bt(from), to_bt(to), cb);
    if (cb.hasHit()) point = from_bt(cb.m_hitPointWorld);
    return cb.hasHit();
}

int PhysicsWorld::contact_count(const Collider& collider) const {
    return collider.slot() ? impl_->touches.count(collider.slot()->id) : 0;
}

void PhysicsWorld::fixed_step(float dt) {
    Backend& w = impl_->backend;
    rebuild_changed_shapes(w);
    detail::refresh(w);
    sync_before_step(w, dt);
    // A substep limit of 0 makes Bullet take one step of exactly dt, with no leftover time carried
    // into the next call.
    w.world.stepSimulation(dt, 0, dt);
    sweep_fast_bodies(w);
    bool woke = write_after_step(w);

    // Contacts are told once the step is done, from a list settled before the first handler runs:
    // whatever a handler does (destroy objects, add bodies, teleport) cannot disturb it.
    uint64_t listeners = engine_.world.contact_listeners_added();
    // Cleared before the handlers run, so a body that a handler removes sets it afresh for the
    // next step.
    bool attachments_changed = std::exchange(w.attachments_changed, false);
    // Touches keeps a list of the sleeping touches that are heard. It is filtered anew only when
    // listeners were added or attachments changed.
    bool receivers_changed = attachments_changed || listeners != impl_->listeners_seen;
    impl_->listeners_seen = listeners;
    std::vector<ContactEvent> events;
    impl_->touches.update(w, woke || attachments_changed, receivers_changed, events);
    for (const ContactEvent& e : events) tell(w, e);
}

// While this is set, remove_collider still ends the contacts but tells no exits.
void PhysicsWorld::scene_unloading() { impl_->backend.unloading = true; }

void PhysicsWorld::scene_loaded() { impl_->backend.unloading = false; }

void PhysicsWorld::object_teleported(GameObject& object) { follow(impl_->backend, object, true); }

void PhysicsWorld::object_shifted(GameObject& object) { follow(impl_->backend, object, false); }

void PhysicsWorld::describe(const GameObject& object, std::string& out) const {
    for (auto& comp : object.components()) {
        if (auto* body = dynamic_cast<Rigidbody*>(comp.get())) {
            out += "  physics: body " + std::string(body->slot() ? "in the world" : "not in the world") + ", velocity " +
                   vec_text(body->velocity()) + ", angular velocity " + vec_text(body->angular_velocity()) + "\n";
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
    Backend& w = impl_->backend;
    auto slot = std::make_unique<ColliderSlot>();
    slot->backend = &w;
    slot->collider = &collider;
    // Bodies draw from the same counter. A touch is keyed by its two collider ids, so they must
    // not repeat.
    slot->id = w.next_id++;
    collider.slot_ = slot.get();
    w.colliders.push_back(std::move(slot));
    w.attachments_dirty = w.any_dirty = true;
}

void PhysicsWorld::remove_collider(Collider& collider) {
    Backend& w = impl_->backend;
    ColliderSlot* s = collider.slot_;
    if (!s) return;
    // Needs the Bullet object, so it runs before drop_object; a body asleep on this collider could
    // otherwise stay hanging in the air.
    if (s->object) wake_touching(w, *s->object);
    if (s->body) take_out(w, *s->body);
    drop_object(w, *s);
    collider.slot_ = nullptr;
    // Out of the list before the exit contacts run: their handlers may cast rays, which refresh the
    // world and would build this slot's object again, to be freed while Bullet still holds it.
    auto it = std::find_if(w.colliders.begin(), w.colliders.end(), [&](auto& p) { return p.get() == s; });
    // Keeps the slot alive until the function returns, though it has left the list.
    std::unique_ptr<ColliderSlot> removed = std::move(*it);
    w.colliders.erase(it);
    // Its contacts end at once, so the other side hears an exit.
    TouchList ended = impl_->touches.end(removed->id);
    if (w.unloading) return;
    for (const TouchPtr& touch : ended) {
        // Side a has the smaller id: with ids 4 and 9, removing 9 leaves a (4) as the side to
        // tell.
        bool self_is_a = touch->a.get() == &collider;
        Collider* other = self_is_a ? touch->b.get() : touch->a.get();
        if (other) tell_side(w, *other, collider, *touch, !self_is_a, Phase::Exit);
    }
}

void PhysicsWorld::collider_changed(Collider& collider) {
    if (!collider.slot_) return;
    collider.slot_->dirty = true;
    impl_->backend.any_dirty = true;
}

void PhysicsWorld::add_body(Rigidbody& body) {
    Backend& w = impl_->backend;
    auto slot = std::make_unique<BodySlot>();
    slot->backend = &w;
    slot->body = &body;
    slot->id = w.next_id++;
    body.slot_ = slot.get();
    w.bodies.push_back(std::move(slot));
    w.attachments_dirty = w.any_dirty = true;
}

void PhysicsWorld::remove_body(Rigidbody& body) {
    Backend& w = impl_->backend;
    BodySlot* b = body.slot_;
    if (!b) return;
    // Read while the slot is still set, because velocity() asks Bullet's body; the fields hold the
    // motion after that body is gone.
    body.velocity_ = body.velocity();
    body.angular_velocity_ = body.angular_velocity();
    if (b->in_world) {
        wake_touching(w, *b->rb);
        w.world.removeRigidBody(b->rb.get());
    }
    for (auto& s : w.colliders)
        if (s->body == b) {
            // These slots outlive the body's, so they must let go of it before the erase below
            // frees it.
            s->body = nullptr;
            s->dirty = true;
        }
    body.slot_ = nullptr;
    w.bodies.erase(std::find_if(w.bodies.begin(), w.bodies.end(), [&](auto& p) { return p.get() == b; }));
    w.attachments_dirty = w.any_dirty = true;
    // Makes the next step recheck sleeping touches, where one left with no body on either side
    // ends.
    w.attachments_changed = true;
}

void PhysicsWorld::body_changed(Rigidbody& body) {
    BodySlot* b = body.slot_;
    if (!b) return;
    b->check_shape = impl_->backend.shapes_to_check = true;
    if (b->in_world && !b->dirty) apply_settings(impl_->backend, *b);
}

void PhysicsWorld::body_rebuild(Rigidbody& body) {
    // Without a slot there is nothing to rebuild: the new values wait in the component's fields.
    if (body.slot_) take_out(impl_->backend, *body.slot_);
}

}  // namespace wc
