#pragma once
// Tells the scene when a panel's closing animation has played to its end: `on_closed` is raised
// once each time the animator's `closing_state` reaches its end, so a scene can bind follow-up work
// (the play screen's return to play) to the moment the panel is out of the way.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/ui/BoundEvent.h"

class AnimatedPanel : public wc::Behaviour {
    WC_CLASS(AnimatedPanel)

    wc::Ref<wc::Animator> animator;
    std::string closing_state = "Closing";
    wc::BoundEvent on_closed;

    // The animator advances after the frame step, so its state is read in the late step.
    void on_late_update() override;

private:
    bool closed_ = false;
};
