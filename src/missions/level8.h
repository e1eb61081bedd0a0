#pragma once
// Hunt three leopards with three members of the clan from the start.
#include <string>
#include <vector>

#include "missions/MissionController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

class level8 : public MissionController {
    WC_CLASS(level8)

    std::string level_Hint;
    // The values of lvl_cntr, which scenarios set as numbers.
    static constexpr int kOpen = 0, kClearing = 1, kCleared = 2;
    int lvl_cntr = kOpen;
    int points_counter = 0;
    wc::Ref<wc::GameObject> Clan_mem;
    std::vector<wc::Ref<wc::GameObject>> animals;  // the active "lepord" animals, found every frame
    wc::Ref<wc::GameObject> starting_point;
    wc::Ref<wc::GameObject> player;
    wc::Ref<wc::GameObject> clan_1;
    wc::Ref<wc::GameObject> clan_2;
    int level_ = 0;  // drops counted so far

    level8() : MissionController({kOpen, kNoNumber, kClearing, kCleared}, {kPassed, 4, true, 6}) {}
    void on_start() override;
    void on_update() override;
    void goal_targets(std::vector<GoalTarget>& out) const override;

private:
    int& stage_field() override { return lvl_cntr; }
};
