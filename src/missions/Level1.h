#pragma once
// The escape mission: after the intro cut-scene a predator is released; once the player animal
// walks it chases and strikes, and the mission is won 35 units away from it.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/cutscene/CutscenePlayer.h"

class Level1 : public wc::Behaviour {
    WC_CLASS(Level1)

    std::string level_Hint;
    std::vector<wc::Ref<wc::GameObject>> object_off_when_start;  // shown until the predator is released
    wc::Ref<wc::GameObject> Enemy;
    wc::Ref<wc::GameObject> player;
    float Distance = 0;
    bool test = false;              // the predator has been released
    bool level_1_is_start = false;  // the player animal has walked
    int Attack_control = 1;         // 1: the predator may strike
    wc::Ref<wc::GameObject> firepoint;
    wc::Ref<wc::Animator> anim;  // bools "run" and "attack"
    bool walk = false;
    wc::Ref<wc::CutscenePlayer> director;
    // The values of game_is_playing, which scenarios set as numbers.
    static constexpr int kIntro = 0, kChase = 1, kEscaped = 2, kClearScheduled = 3;
    int game_is_playing = kIntro;
    float x = 0, y = 0, z = 0;
    wc::Ref<wc::Camera> player_camera;
    bool timelines_obj_on = false;
    int adcheck = 0;

    void on_awake() override;
    void on_start() override;
    void on_update() override;

    wc::Sequence wait();
    void _Clear();
    void enemy_start();
    void Camera_0n();

private:
    void hold_controls(bool held);
    bool controls_held_ = false;
    void act_by_distance();
    void escape();
    void chase();
    void strike();
};
