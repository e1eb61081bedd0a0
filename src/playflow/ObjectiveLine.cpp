/*
 * Each late step copies the objective's text into the HUD line, or blanks it while the panel is
 * showing or no objective is bound.
 */
#include "playflow/ObjectiveLine.h"

WC_REGISTER(ObjectiveLine, wc::Behaviour, "ObjectiveLine") {
    c.field("objective", &ObjectiveLine::objective);
    c.field("panel", &ObjectiveLine::panel);
    c.field("line", &ObjectiveLine::line);
}

void ObjectiveLine::on_late_update() {
    if (!line) return;
    bool panel_shows = panel && panel->showing() && panel->is_active_and_enabled();
    line->text = objective && !panel_shows ? objective->text : "";
}
