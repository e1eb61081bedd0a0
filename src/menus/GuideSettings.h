#pragma once
// The settings of the play screen's help: whether the guidance (the pin, the edge arrow and the
// compass) shows, and bringing back the first-play hints already seen.
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class GuideSettings : public wc::Behaviour {
    WC_CLASS(GuideSettings)

    wc::Ref<wc::Text> compass_label;
    wc::Ref<wc::Text> hints_label;

    void on_enable() override;
    void Switch_compass();
    void Reset_hints();

private:
    void show_compass_state();
};
