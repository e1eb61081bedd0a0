#pragma once
// Advances every active, enabled Animator and Animation by the frame's scaled time (the frame's advance step),
// then hands each Animator's root motion to its object: on_animator_move of the object's behaviours,
// or, when none takes it and apply_root_motion is on, the transform.
#include "platform/core/ActiveSet.h"
#include "platform/core/System.h"

namespace wc {

class Animation;
class Animator;

class AnimationSystem : public System {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    void advance(float dt) override;

    // Kept by the components' enable and disable hooks.
    ActiveSet<Animator> animators;
    ActiveSet<Animation> clip_players;

private:
    Engine& engine_;
};

}  // namespace wc
