#pragma once
// Which pairs of colliders touch after each step, and what changed since the step before: the
// step's contact and trigger events, settled before any of them is told. Pairs asleep on both
// sides are carried as they are without being looked at, and told only where a behaviour hears
// them. Private to the physics module.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/Collision.h"

namespace wc::detail {

struct Backend;

struct Touch {
    std::pair<uint64_t, uint64_t> key;  // the two colliders' ids, lower first
    Ref<Collider> a, b;                 // a has the lower id
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // normals point from b towards a
    Vec3 relative_velocity{0};           // a's velocity less b's
    bool missed = false;                 // kept from the step before, Bullet found no point this step
};

// Shared, so a sleeping touch is kept from step to step as it is, and the events of a step hold
// what they tell however handlers change the touches meanwhile.
using TouchPtr = std::shared_ptr<const Touch>;
using TouchList = std::vector<TouchPtr>;  // sorted by key, so events come in the same order every run

enum class Phase { Enter, Stay, Exit };

struct ContactEvent {
    TouchPtr touch;
    Phase phase;
};

class Touches {
public:
    // Takes in what the step just taken left in Bullet. `recheck_sleeping`: a sleeping touch may be
    // asleep no more (a body the step before left asleep is awake now) or may no longer be possible
    // (a collider left its body). `receivers_changed`: a sleeping touch may have a behaviour to hear
    // it now.
    // Fills `events` with what to tell: triggers, then collisions; each enters and stays in key
    // order, then exits.
    void update(Backend& backend, bool recheck_sleeping, bool receivers_changed, std::vector<ContactEvent>& events);
    // Ends the touches of a collider leaving the world and hands them back, in key order.
    TouchList end(uint64_t collider_id);
    int count(uint64_t collider_id) const;

private:
    TouchList find_awake(Backend& backend);
    void put_to_sleep(Backend& backend, TouchList fell_asleep, bool receivers_changed);
    void take_back_changed();

    TouchList awake_;                             // pairs Bullet updated in the last step, or kept a step without a point
    TouchList asleep_;                            // pairs asleep on both sides: Bullet leaves them alone, and so do we
    TouchList asleep_heard_;                      // those of asleep_ that a behaviour hears, told a stay each step
    std::unordered_map<uint64_t, size_t> index_;  // scratch of find_awake: pair hash to touch
};

}  // namespace wc::detail
