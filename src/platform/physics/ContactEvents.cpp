#include "platform/physics/ContactEvents.h"

#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Mirror.h"
#include "platform/physics/Rigidbody.h"

namespace wc::detail {

namespace {

// Calls `f` for each behaviour that hears contacts on the collider's object and, when it differs,
// on its body's object.
template <class F>
void each_receiver(Backend& w, const Collider& c, F&& f) {
    auto visit = [&](GameObject& o) {
        if (!o.active_in_hierarchy()) return;
        for (auto& comp : o.components())
            if (comp->class_info().hears_contacts) f(*comp);
    };
    visit(c.game_object());
    // The collider's body as attached_rigidbody() gives it, without looking the physics world up.
    if (!c.slot()) return;
    refresh(w);
    const ColliderSlot* slot = c.slot();
    Rigidbody* body = slot && slot->body ? slot->body->body : nullptr;
    if (body && &body->game_object() != &c.game_object()) visit(body->game_object());
}

bool hears(Backend& w, const Collider& c) {
    bool any = false;
    each_receiver(w, c, [&](Component&) { any = true; });
    return any;
}

Collision collision_for(Collider& other, const Touch& touch, bool side_a) {
    Collision out;
    out.collider = &other;
    out.rigidbody = other.attached_rigidbody();
    out.relative_velocity = side_a ? touch.relative_velocity : -touch.relative_velocity;
    out.contacts = touch.contacts;
    if (!side_a)
        for (auto& c : out.contacts) c.normal = -c.normal;
    return out;
}

}  // namespace

bool heard(Backend& w, const Touch& touch) {
    const Collider* a = touch.a.get();
    const Collider* b = touch.b.get();
    return a && b && (hears(w, *a) || hears(w, *b));
}

void tell_side(Backend& w, Collider& self, Collider& other_collider, const Touch& touch, bool side_a, Phase phase) {
    // Gathered first: a handler may add or remove behaviours.
    std::vector<Ref<Component>> receivers;
    each_receiver(w, self, [&](Component& comp) { receivers.emplace_back(&comp); });
    if (receivers.empty()) return;
    Ref<Collider> other = &other_collider;
    if (touch.trigger) {
        for (auto& r : receivers) {
            if (!r || !other) continue;
            if (phase == Phase::Enter) r->on_trigger_enter(*other);
            else if (phase == Phase::Stay) r->on_trigger_stay(*other);
            else r->on_trigger_exit(*other);
        }
        return;
    }
    Collision collision = collision_for(other_collider, touch, side_a);
    for (auto& r : receivers) {
        if (!r) continue;
        if (phase == Phase::Enter) r->on_collision_enter(collision);
        else if (phase == Phase::Stay) r->on_collision_stay(collision);
        else r->on_collision_exit(collision);
    }
}

void tell(Backend& w, const ContactEvent& event) {
    const Touch& touch = *event.touch;
    Ref<Collider> a = touch.a, b = touch.b;
    // Enter and stay only while both are still in the world; an earlier handler may have removed one.
    auto live = [&] { return a && b && (event.phase == Phase::Exit || (a->slot() && b->slot())); };
    if (live()) tell_side(w, *a, *b, touch, true, event.phase);
    if (live()) tell_side(w, *b, *a, touch, false, event.phase);
}

}  // namespace wc::detail
