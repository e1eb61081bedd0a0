#pragma once
// Reach the meeting place: the player starts where the escape mission was won; arriving within
// 11 units plays a cut-scene and clears the mission 5 s later.
#include <string>
#include <vector>

#include "missions/MissionController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/cutscene/CutscenePlayer.h"

class Level2 : public MissionController {
    WC_CLASS(Level2)

    wc::Ref<wc::GameObject> level_complete_position;  // the meeting place
    wc::Ref<wc::GameObject> position;                 // the player animal
    wc::Ref<wc::GameObject> effect_last;              // marker at the meeting place
    std::string level_Hint;
    float level_compl_dis = 0;
    wc::Ref<wc::CutscenePlayer> level2;
    wc::Ref<wc::GameObject> Cameraa;  // the cut-scene's camera
    bool Level_complete = false;      // arrived (scenarios read it)
    int lvl_cnt = 0;                  // 1: the cleared panel was asked for (scenarios read it)

    Level2()
        : MissionController({0, 1, 2, 3}, {"your clan members is scattered you are now alone gather your clan members", 4,
                                           true, 5, true, true}) {}
    void on_start() override;
    void on_update() override;
    void goal_targets(std::vector<GoalTarget>& out) const override;

private:
    int& stage_field() override { return stage_; }
    void on_won() override;
    void on_cleared() override { lvl_cnt = 1; }
    int stage_ = 0;
    static constexpr float kArrival = 11;  // how near the meeting place counts as there
    void place_player();
};
