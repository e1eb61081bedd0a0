#pragma once
// Death of a creature: swaps the living object for a copy of a dead-body template in the same pose.
#include <vector>

#include "platform/core/Registry.h"

class DamageManager : public wc::Behaviour {
    WC_CLASS(DamageManager)
    // Templates whose bones carry the living model's bone names.
    std::vector<wc::Ref<wc::GameObject>> deadbody;

    // Replaces the creature by dead body number `suffix`; an index outside the list does nothing.
    void Dead(int suffix);
    // Gives `dst` and every namesake below it the world pose of the matching object under `src`.
    static void CopyTransformsRecurse(const wc::Transform& src, wc::GameObject& dst);
};
