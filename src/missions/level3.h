#pragma once
// The predator fight: after its intro cut-scene a predator hunts the player; once it is beaten the
// player is told to eat, and the scene's Level_is_clear wins the mission with 90 coins more.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/cutscene/CutscenePlayer.h"
#include "platform/physics/Collision.h"

class level3 : public wc::Behaviour {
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
    bool Level_is_clear = false;  // set by the scene
    wc::RaycastHit hitt;
    int Attack_control = 0;  // 0: the predator may strike
    int Dead_Counter = 1;
    wc::Ref<wc::Animator> Enemy_animator;  // bools "run" and "attack"

    void on_start() override;
    void on_update() override;

    void Time_Line();
    wc::Sequence wait();
    wc::Sequence onClear();

private:
    void fight();
    bool clear_started_ = false;
};
