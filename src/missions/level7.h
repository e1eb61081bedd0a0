#pragma once
// Recruit a second member and return to the cave: the player starts where the cave was reached.
#include <string>
#include <vector>

#include "missions/MissionController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

class level7 : public MissionController {
    WC_CLASS(level7)

    std::string level_Hint;
    wc::Ref<wc::GameObject> player;
    wc::Ref<wc::GameObject> pl_m2;  // the wild member to recruit
    wc::Ref<wc::GameObject> cave;
    wc::Ref<wc::GameObject> already_member;
    // The values of lvl_cntr, which scenarios set as numbers; recruiting is the mission's own step.
    static constexpr int kRecruiting = 0, kRecruited = 1, kArrived = 2, kClearing = 3, kCleared = 4;
    int lvl_cntr = kRecruiting;

    level7() : MissionController({kRecruited, kArrived, kClearing, kCleared}, {kPassed, 4, true, 6}) {}
    void on_start() override;
    void on_update() override;
    void goal_targets(std::vector<GoalTarget>& out) const override;

private:
    int& stage_field() override { return lvl_cntr; }
};
