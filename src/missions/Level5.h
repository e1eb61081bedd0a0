#pragma once
// Hunt three animals tagged "enemy", with a member of the clan; the player starts where the
// recruit mission was won.
#include <string>
#include <vector>

#include "missions/MissionController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

class Level5 : public MissionController {
    WC_CLASS(Level5)

    std::string level_Hint;
    // The values of lvl_cntr, which scenarios set as numbers.
    static constexpr int kOpen = 0, kWon = 1, kClearing = 2, kCleared = 3;
    int lvl_cntr = kOpen;
    int points_counter = 0;
    wc::Ref<wc::GameObject> Clan_mem;  // starts in the clan
    wc::Ref<wc::GameObject> player;
    std::vector<wc::Ref<wc::GameObject>> animals;  // the active "enemy" animals, found every frame
    int level_ = 0;                                // drops counted so far

    Level5() : MissionController({kOpen, kWon, kClearing, kCleared}, {kPassed, 3, false, 5, false, true}) {}
    void on_awake() override;
    void on_start() override;
    void on_update() override;
    void goal_targets(std::vector<GoalTarget>& out) const override;

private:
    int& stage_field() override { return lvl_cntr; }
};
