#include "platform/physics/Touches.h"

#include <algorithm>
#include <iterator>

#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/Rigidbody.h"

namespace wc::detail {

namespace {

bool by_key(const TouchPtr& x, const TouchPtr& y) { return x->key < y->key; }

TouchList merged(TouchList x, TouchList y) {
    if (y.empty()) return x;
    if (x.empty()) return y;
    TouchList out;
    out.reserve(x.size() + y.size());
    std::merge(std::make_move_iterator(x.begin()), std::make_move_iterator(x.end()), std::make_move_iterator(y.begin()),
               std::make_move_iterator(y.end()), std::back_inserter(out), by_key);
    return out;
}

TouchList heard_only(Backend& w, const TouchList& list) {
    TouchList out;
    std::copy_if(list.begin(), list.end(), std::back_inserter(out), [&](const TouchPtr& t) { return heard(w, *t); });
    return out;
}

// Whether the collider's Bullet object sleeps (still colliders always do).
bool asleep(const Ref<Collider>& c) {
    const ColliderSlot* s = c ? c->slot() : nullptr;
    if (!s) return false;
    const btCollisionObject* o = s->object ? s->object.get() : s->body ? s->body->rb.get() : nullptr;
    return o && !o->isActive();
}

bool asleep(const Touch& t) { return asleep(t.a) && asleep(t.b); }

bool on_a_body(const Ref<Collider>& c) {
    const ColliderSlot* s = c ? c->slot() : nullptr;
    return s && s->body;
}

// Two still colliders never meet: a touch whose only body has gone ends, rather than staying on
// between two still colliders.
bool can_touch(const Touch& t) { return on_a_body(t.a) || on_a_body(t.b); }

Vec3 velocity_of(const ColliderSlot* s) {
    return s && s->body && s->body->in_world ? from_bt(s->body->rb->getLinearVelocity()) : Vec3(0);
}

// For two lists sorted by key: which entries of `x` are also in `y`, and which of `y` in `x`.
void match(const TouchList& x, const TouchList& y, std::vector<char>& x_in_y, std::vector<char>& y_in_x) {
    x_in_y.assign(x.size(), 0);
    y_in_x.assign(y.size(), 0);
    for (size_t i = 0, j = 0; i < x.size() && j < y.size();) {
        if (x[i]->key < y[j]->key) ++i;
        else if (y[j]->key < x[i]->key) ++j;
        else x_in_y[i++] = y_in_x[j++] = 1;
    }
}

// Appends the heard touches of `list` to `events`, keeping `events` in key order.
void add_heard(Backend& w, const TouchList& list, Phase phase, std::vector<ContactEvent>& events) {
    size_t middle = events.size();
    for (const TouchPtr& t : list)
        if (heard(w, *t)) events.push_back({t, phase});
    std::inplace_merge(events.begin(), events.begin() + long(middle), events.end(),
                       [](const ContactEvent& x, const ContactEvent& y) { return x.touch->key < y.touch->key; });
}

}  // namespace

void Touches::update(Backend& w, bool recheck_sleeping, bool receivers_changed, std::vector<ContactEvent>& events) {
    if (recheck_sleeping) take_back_changed();
    TouchList fresh = find_awake(w);
    std::vector<char> was, goes_on;
    match(fresh, awake_, was, goes_on);
    // What touched in the last step and has no point now either cannot touch any more, or fell
    // asleep on both sides (Bullet then leaves its points as they were), or flickered out for one
    // step as a resting body's point now and then does (not yet a parting), or ended.
    TouchList kept, fell_asleep, ended;
    for (size_t j = 0; j < awake_.size(); ++j) {
        if (goes_on[j]) continue;
        const TouchPtr& t = awake_[j];
        if (!can_touch(*t)) {
            ended.push_back(t);
        } else if (asleep(*t)) {
            fell_asleep.push_back(t);
        } else if (!t->trigger && !t->missed) {
            auto touch = std::make_shared<Touch>(*t);
            touch->missed = true;
            kept.push_back(std::move(touch));
        } else {
            ended.push_back(t);
        }
    }
    put_to_sleep(w, std::move(fell_asleep), receivers_changed);

    // The touches of now that a behaviour hears, in key order.
    std::vector<ContactEvent> now;
    for (size_t i = 0; i < fresh.size(); ++i)
        if (heard(w, *fresh[i])) now.push_back({fresh[i], was[i] ? Phase::Stay : Phase::Enter});
    add_heard(w, kept, Phase::Stay, now);
    add_heard(w, asleep_heard_, Phase::Stay, now);
    awake_ = merged(std::move(fresh), std::move(kept));

    for (bool triggers : {true, false}) {
        for (const ContactEvent& e : now)
            if (e.touch->trigger == triggers) events.push_back(e);
        for (const TouchPtr& t : ended)
            if (t->trigger == triggers && heard(w, *t)) events.push_back({t, Phase::Exit});
    }
}

// Pairs Bullet updated in this step (an awake side), sorted by key, from its contact manifolds.
TouchList Touches::find_awake(Backend& w) {
    std::vector<std::shared_ptr<Touch>> fresh;
    fresh.reserve(awake_.size());
    index_.clear();
    for (int i = 0, count = w.dispatcher.getNumManifolds(); i < count; ++i) {
        const btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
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
            const std::pair<uint64_t, uint64_t> key{s0->id, s1->id};
            auto [at, added] = index_.try_emplace(s0->id * 0x9E3779B97F4A7C15ull ^ s1->id, fresh.size());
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
    std::sort(fresh.begin(), fresh.end(), [](auto& x, auto& y) { return x->key < y->key; });
    return TouchList(std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
}

// Sleeping touches are looked at again only when one of them may have come to be heard.
void Touches::put_to_sleep(Backend& w, TouchList fell_asleep, bool receivers_changed) {
    TouchList fell_asleep_heard = receivers_changed ? TouchList() : heard_only(w, fell_asleep);
    asleep_ = merged(std::move(asleep_), std::move(fell_asleep));
    asleep_heard_ = receivers_changed ? heard_only(w, asleep_)
                                      : merged(std::move(asleep_heard_), std::move(fell_asleep_heard));
}

// Sleeping touches with a side awake again, or that cannot touch any more, go back among the awake
// ones, to be matched against what Bullet finds for them.
void Touches::take_back_changed() {
    auto changed = [](const TouchPtr& t) { return !asleep(*t) || !can_touch(*t); };
    if (std::none_of(asleep_.begin(), asleep_.end(), changed)) return;
    TouchList back;
    std::copy_if(asleep_.begin(), asleep_.end(), std::back_inserter(back), changed);
    std::erase_if(asleep_, changed);
    std::erase_if(asleep_heard_, changed);
    awake_ = merged(std::move(awake_), std::move(back));
}

TouchList Touches::end(uint64_t id) {
    auto involves = [id](const TouchPtr& t) { return t->key.first == id || t->key.second == id; };
    auto take_from = [&](TouchList& list) {
        TouchList out;
        std::copy_if(list.begin(), list.end(), std::back_inserter(out), involves);
        if (!out.empty()) std::erase_if(list, involves);
        return out;
    };
    TouchList ended = merged(take_from(awake_), take_from(asleep_));
    std::erase_if(asleep_heard_, involves);
    return ended;
}

int Touches::count(uint64_t id) const {
    auto involves = [id](const TouchPtr& t) { return t->key.first == id || t->key.second == id; };
    return int(std::count_if(awake_.begin(), awake_.end(), involves) +
               std::count_if(asleep_.begin(), asleep_.end(), involves));
}

}  // namespace wc::detail
