#pragma once
// Eat at four food points: each food point eaten away counts down the remaining points.
#include <string>
#include <vector>

#include "missions/MissionController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

class level32 : public MissionController {
    WC_CLASS(level32)

    wc::Ref<wc::GameObject> player_start_position;
    wc::Ref<wc::GameObject> Player;
    std::vector<wc::Ref<wc::GameObject>> points;  // the active "Eat_points", found every frame
    bool Level_is_clear = false;
    std::string level_Hint;
    int points_counter = 0;
    int level_ = 0;  // drops counted so far
    // The values of lvl_cntr, which scenarios set as numbers.
    static constexpr int kOpen = 0, kWon = 1, kClearing = 2, kCleared = 3;
    int lvl_cntr = kOpen;

    level32() : MissionController({kOpen, kWon, kClearing, kCleared}, {kPassed, 2, true, 7.6f, true}) {}
    void on_awake() override;
    void on_start() override;
    void on_update() override;
    void goal_targets(std::vector<GoalTarget>& out) const override;

private:
    int& stage_field() override { return lvl_cntr; }
};
