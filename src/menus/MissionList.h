#pragma once
// How the mission panel shows each mission: a locked one greyed with a padlock, a cleared one with
// a check mark, and the chosen one framed. Each mission button carries two signs of its own, the
// children "Mark" (padlock or check) and "Frame". A locked one also carries "Locked", a catcher
// live only while it is locked, whose tap says in the hint line which mission opens it.
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class MissionList : public wc::Behaviour {
    WC_CLASS(MissionList)
    std::vector<wc::Ref<wc::Button>> missions;  // in mission order
    wc::Color open_color{0.36f, 0.5f, 0.26f, 1};
    wc::Color locked_color{0.3f, 0.3f, 0.32f, 1};
    wc::Color locked_text{0.78f, 0.78f, 0.78f, 1};
    wc::Ref<wc::Text> hint;            // the panel's hint line
    float locked_note_seconds = 2.5f;  // how long the hint line tells why a mission is locked

    // After the menu's frame step, which unlocks the buttons.
    void on_late_update() override;
    // Locked mission `mission` (from 0) was tapped.
    void locked(int mission);
    void restore_hint();

private:
    std::string hint_text_;  // the hint line as the scene wrote it
    bool hint_changed_ = false;
};
