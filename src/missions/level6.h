#pragma once
// Lead a member to the cave: the mission is won when the player is within 5 units of the cave.
#include <string>
#include <vector>

#include "missions/MissionController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

class level6 : public MissionController {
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

    level6() : MissionController({kOpen, kArrived, kClearing, kCleared}, {kPassed, 4, true, 6}) {}
    void on_start() override;
    void on_update() override;
    void goal_targets(std::vector<GoalTarget>& out) const override;

private:
    int& stage_field() override { return lvl_cntr; }
    void on_won() override;
};
