/*
 * Steps clip players first, then one animator at a time, settling its root motion before the next
 * advances.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace wc {

void AnimationSystem::advance(float dt) {
    for (const Ref<Animation>& a : clip_players.snapshot())
        if (a) a->advance(dt);
    for (const Ref<Animator>& ref : animators.snapshot()) {
        Animator* animator = ref.get();
        if (!animator || !animator->is_active_and_enabled()) continue;  // an earlier hook changed it
        animator->advance(dt);
        GameObject& object = animator->game_object();
        // Held as Refs and checked again before the call, since one behaviour's hook may remove or
        // disable another.
        std::vector<Ref<Behaviour>> behaviours;
        for (Behaviour* b : object.get_components<Behaviour>())
            if (b->is_active_and_enabled()) behaviours.push_back(b);
        bool taken = false;
        // The call stands left of ||, so later behaviours still get the hook after one has taken
        // the motion.
        for (const Ref<Behaviour>& b : behaviours)
            if (b && b->is_active_and_enabled()) taken = b->send_animator_move() || taken;
        animator = ref.get();
        if (!taken && animator && animator->apply_root_motion)
            object.transform().set_position(object.transform().position() + animator->delta_position());
    }
}

}  // namespace wc
