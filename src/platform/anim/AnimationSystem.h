#pragma once
// Advances every active, enabled Animator and Animation by the frame's scaled time (frame step 7),
// then hands each Animator's root motion to its object: on_animator_move of the object's behaviours,
// or, when none takes it and apply_root_motion is on, the transform.
#include "platform/core/System.h"

namespace wc {

class AnimationSystem : public System {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    void advance(float dt) override;

private:
    Engine& engine_;
};

}  // namespace wc
