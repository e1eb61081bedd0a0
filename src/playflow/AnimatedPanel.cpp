#include "playflow/AnimatedPanel.h"

void AnimatedPanel::on_late_update() {
    if (!animator) return;
    bool closed = animator->is_in_state(0, closing_state) && animator->normalized_time(0) >= 1;
    if (closed && !closed_) on_closed.invoke();
    closed_ = closed;
}

WC_REGISTER(AnimatedPanel, wc::Behaviour, "AnimatedPanel") {
    c.field("animator", &AnimatedPanel::animator);
    c.field("closing_state", &AnimatedPanel::closing_state);
    c.field("on_closed", &AnimatedPanel::on_closed);
}
