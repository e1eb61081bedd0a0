#pragma once
// The escape mission: after the intro cut-scene a predator is released; once the player animal
// walks it chases and strikes, and the mission is won 35 units away from it.
#include <string>
#include <vector>

#include "creatures/Combat.h"
#include "missions/MissionController.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/cutscene/CutscenePlayer.h"

class Level1 : public MissionController {
    WC_CLASS(Level1)

    std::string level_Hint;
    std::vector<wc::Ref<wc::GameObject>> object_off_when_start;  // shown until the predator is released
    wc::Ref<wc::GameObject> Enemy;
    wc::Ref<wc::GameObject> player;
    float Distance = 0;
    bool test = false;                        // the predator has been released
    bool level_1_is_start = false;            // the player animal has walked
    static constexpr StrikeGate kGate{1, 0};  // rests 3 s
    int Attack_control = kGate.ready;
    wc::Ref<wc::GameObject> firepoint;
    wc::Ref<wc::Animator> anim;  // bools "run" and "attack"
    wc::Ref<wc::CutscenePlayer> director;
    // The values of game_is_playing, which scenarios set as numbers; the intro is the mission's own.
    static constexpr int kIntro = 0, kChase = 1, kEscaped = 2, kClearScheduled = 3;
    int game_is_playing = kIntro;
    wc::Ref<wc::Camera> player_camera;

    Level1() : MissionController({kChase, kEscaped, kClearScheduled, kNoNumber}, {"You are Saved", 4, true, 6.5f, true}) {}
    void on_awake() override;
    void on_start() override;
    void on_update() override;
    void goal_targets(std::vector<GoalTarget>& out) const override;

    void enemy_start();
    void Camera_0n();

private:
    int& stage_field() override { return game_is_playing; }
    void on_won() override;
    void hold_controls(bool held);
    bool controls_held_ = false;
    bool act_by_distance();  // true once the player has escaped
    void chase();
    void strike();
};
