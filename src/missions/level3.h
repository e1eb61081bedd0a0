#pragma once
// The predator fight: after its intro cut-scene a predator hunts the player; once it is beaten the
// player is told to eat, and the scene's Level_is_clear wins the mission with 90 coins more.
#include <string>
#include <vector>

#include "creatures/Combat.h"
#include "missions/MissionController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/cutscene/CutscenePlayer.h"
#include "platform/physics/Collision.h"

class level3 : public MissionController {
    WC_CLASS(level3)

    wc::Ref<wc::GameObject> start_position;
    wc::Ref<wc::GameObject> player;
    wc::Ref<wc::GameObject> Enemy;  // carries a navigation agent and a floatinghealth bar
    wc::Ref<wc::GameObject> timline_camera;
    wc::Ref<wc::GameObject> enemy_fire_point;
    float Dis_with_enmy = 0;
    std::string level_Hint;
    wc::Ref<wc::CutscenePlayer> level_3;
    bool Control_bool = false;  // the cut-scene is over and the predator may act
    bool Enemy_Is_dead = false;
    static constexpr float kBeatenHealth = 7;  // the predator counts as beaten at this health or less
    bool Level_is_clear = false;               // set by the scene
    wc::RaycastHit hitt;
    static constexpr StrikeGate kGate{0, 1};  // rests 3 s
    int Attack_control = kGate.ready;
    int Dead_Counter = 1;
    wc::Ref<wc::Animator> Enemy_animator;  // bools "run" and "attack"

    level3() : MissionController({0, 1, 2, 3}, {kPassed, 5, true, 5}) {}
    void on_start() override;
    void on_update() override;
    void goal_targets(std::vector<GoalTarget>& out) const override;

    void Time_Line();

private:
    int& stage_field() override { return stage_; }
    void on_won() override;
    void fight();
    int stage_ = 0;  // the flow's: this mission's content has no field for it
};
