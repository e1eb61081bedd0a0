#pragma once
// Recruit a member: the mission is won as soon as the wild member joins the clan.
#include <string>
#include <vector>

#include "missions/MissionController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

class level4 : public MissionController {
    WC_CLASS(level4)

    std::string level_Hint;
    wc::Ref<wc::GameObject> player_member;  // the wild member to recruit
    wc::Ref<wc::GameObject> player;
    // The values of lvl_cntr, which scenarios set as numbers.
    static constexpr int kOpen = 0, kJoined = 1, kClearing = 2, kCleared = 3;
    int lvl_cntr = kOpen;
    wc::Ref<wc::GameObject> effect;  // marker at the member

    level4() : MissionController({kOpen, kJoined, kClearing, kCleared}, {kPassed, 3, true, 7.6f, false, true}) {}
    void on_start() override;
    void on_update() override;
    void goal_targets(std::vector<GoalTarget>& out) const override;

private:
    int& stage_field() override { return lvl_cntr; }
    void on_won() override;
    void on_clearing() override;
    void on_cleared() override;
};
