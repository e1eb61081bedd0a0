#pragma once
// How the mission panel shows each mission: a locked one greyed with a padlock, a cleared one with
// a check mark, and the chosen one framed. Each mission button carries two signs of its own, the
// children "Mark" (padlock or check) and "Frame".
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

class MissionList : public wc::Behaviour {
    WC_CLASS(MissionList)
    std::vector<wc::Ref<wc::Button>> missions;  // in mission order
    wc::Color open_color{0.36f, 0.5f, 0.26f, 1};
    wc::Color locked_color{0.3f, 0.3f, 0.32f, 1};
    wc::Color locked_text{0.78f, 0.78f, 0.78f, 1};

    // After the menu's frame step, which unlocks the buttons.
    void on_late_update() override;
};
