#pragma once
// Reach the meeting place: the player starts where the escape mission was won; arriving within
// 11 units plays a cut-scene and clears the mission 5 s later.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/cutscene/CutscenePlayer.h"

class Level2 : public wc::Behaviour {
    WC_CLASS(Level2)

    wc::Ref<wc::GameObject> level_complete_position;  // the meeting place
    wc::Ref<wc::GameObject> position;                 // the player animal
    wc::Ref<wc::GameObject> effect_last;              // marker at the meeting place
    wc::Vec3 poition{0};
    std::string level_Hint;
    float level_compl_dis = 0;
    wc::Ref<wc::CutscenePlayer> level2;
    wc::Ref<wc::GameObject> Cameraa;  // the cut-scene's camera
    bool Level_complete = false;
    int lvl_cnt = 0;

    void on_start() override;
    void on_update() override;
    wc::Sequence onClear();

private:
    static constexpr float kArrival = 11;  // how near the meeting place counts as there
    void place_player();
};
