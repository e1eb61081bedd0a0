/*
 * Derives the panel's place, its showing flag and the closing event from the animator's state and
 * progress in each late step. Without an animator nothing changes; without a panel the event is
 * still raised.
 */
#include "playflow/AnimatedPanel.h"

void AnimatedPanel::on_late_update() {
    if (!animator) return;
    float t = wc::clamp01(animator->normalized_time(0));
    bool opening = animator->is_in_state(0, open_state);
    bool closing = animator->is_in_state(0, closing_state);
    if (panel) {
        // Held off wins over both states, while the lines below go on tracking them.
        panel->anchored_position = held_off  ? closed_position
                                   : opening ? glm::mix(closed_position, open_position, t)
                                   : closing ? glm::mix(open_position, closed_position, t)
                                             : closed_position;
    }
    showing_ = opening || (closing && t < 1);
    bool closed = closing && t >= 1;
    // closed_ still holds the last frame's result: progress of 0.9, 1, 1 raises the event on the
    // second frame only.
    if (closed && !closed_) on_closed.invoke(engine());
    closed_ = closed;
}

WC_REGISTER(AnimatedPanel, wc::Behaviour, "AnimatedPanel") {
    c.field("animator", &AnimatedPanel::animator);
    c.field("panel", &AnimatedPanel::panel);
    c.field("open_state", &AnimatedPanel::open_state);
    c.field("closing_state", &AnimatedPanel::closing_state);
    c.field("open_position", &AnimatedPanel::open_position);
    c.field("closed_position", &AnimatedPanel::closed_position);
    c.field("on_closed", &AnimatedPanel::on_closed);
    c.field("held_off", &AnimatedPanel::held_off);
    c.readonly("showing", &AnimatedPanel::showing);
}
