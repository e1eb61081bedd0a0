#pragma once
// A line at the top of the HUD that keeps the current objective in view once the objective panel
// has gone: it shows the panel's last text whenever the panel is out of sight.
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "playflow/AnimatedPanel.h"

class ObjectiveLine : public wc::Behaviour {
    WC_CLASS(ObjectiveLine)
    wc::Ref<wc::Text> objective;   // the panel's text, where the missions write their hints
    wc::Ref<AnimatedPanel> panel;  // the objective panel
    wc::Ref<wc::Text> line;

    void on_late_update() override;
};
