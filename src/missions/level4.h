#pragma once
// Recruit a member: the mission is won as soon as the wild member joins the clan.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

class level4 : public wc::Behaviour {
    WC_CLASS(level4)

    std::string level_Hint;
    wc::Ref<wc::GameObject> player_member;  // the wild member to recruit
    wc::Ref<wc::GameObject> player;
    // The values of lvl_cntr, which scenarios set as numbers.
    static constexpr int kOpen = 0, kJoined = 1, kClearing = 2, kCleared = 3;
    int lvl_cntr = kOpen;
    wc::Ref<wc::GameObject> effect;  // marker at the member

    void on_start() override;
    void on_update() override;
    wc::Sequence onClear();

private:
    bool clear_started_ = false;
};
