#pragma once
// Moves a panel in and out with its animator's states and tells the scene when the closing has
// played to its end: `on_closed` is raised once each time `closing_state` reaches its end, so a
// scene can bind follow-up work (the play screen's return to play) to that moment. A panel held
// off stays at its closed place while its animation and its children's work go on.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/ui/BoundEvent.h"
#include "platform/ui/RectTransform.h"

class AnimatedPanel : public wc::Behaviour {
    WC_CLASS(AnimatedPanel)

    wc::Ref<wc::Animator> animator;
    wc::Ref<wc::RectTransform> panel;
    std::string open_state = "Open";
    std::string closing_state = "Closing";
    wc::Vec2 open_position{0};
    wc::Vec2 closed_position{0};
    wc::BoundEvent on_closed;
    bool held_off = false;

    // The animator advances after the frame step, so its state is read in the late step.
    void on_late_update() override;
    // Whether the panel is on screen or on its way in or out.
    bool showing() const { return showing_ && !held_off; }

private:
    bool closed_ = false;
    bool showing_ = false;
};
