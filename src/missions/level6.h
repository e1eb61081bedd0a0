#pragma once
// Lead a member to the cave: the mission is won when the player is within 5 units of the cave.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

class level6 : public wc::Behaviour {
    WC_CLASS(level6)

    std::string level_Hint;
    // The values of lvl_cntr, which scenarios set as numbers.
    static constexpr int kOpen = 0, kArrived = 1, kClearing = 2, kCleared = 3;
    int lvl_cntr = kOpen;
    wc::Ref<wc::GameObject> Cave;
    wc::Ref<wc::GameObject> player;
    wc::Ref<wc::GameObject> clan_mem;  // starts in the clan
    wc::Ref<wc::GameObject> effect;    // marker, hidden within 15 units
    wc::Ref<wc::GameObject> player_point_start;
    float Distance = 0;

    void on_start() override;
    void on_update() override;
    wc::Sequence onClear();
};
