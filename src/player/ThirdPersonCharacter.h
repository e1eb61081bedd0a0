#pragma once
// The player animal: its movement core, the class-wide action flags that other classes read, the
// on-screen control handlers that set them, and the actions and powers of its frame step.
#include "platform/core/Registry.h"

class ThirdPersonCharacter : public wc::Behaviour {
    WC_CLASS(ThirdPersonCharacter)

    int Run_fast = 0;             // 1 while a run-fast pickup is in effect
    int player_clan_control = 0;  // 1 while a selected clan member waits for a target
    bool is_this_is_selected = false;
    int Run_Stamina = 1;          // 1 refills the stamina bar, 2 drains it
    int Power_effect = 0;         // 0 none, 1 fire, 2 stone, 3 freeze

    // Class-wide action flags, one value for the whole game.
    static bool attack;
    static bool attack2;
    static bool walk;
    static bool Run;
    static bool Eat;
    static bool death;

    // On-screen control handlers; each sets or clears one flag.
    void Attacks() { attack = true; }
    void de_Attack() { attack = false; }
    void Attack2() { attack2 = true; }
    void de_Attack2() { attack2 = false; }
    void RunOn() { Run = true; }
    void RunOFF() { Run = false; }
    void eat_btn_functon_on() { Eat = true; }
    void eat_btn_functon_off() { Eat = false; }
    void Eat_anim_Off() { Eat = false; }

    // Targets of delayed calls.
    void Effectt_off() { Power_effect = 0; }
    void run_normaalize() { Run_fast = 0; }

    void on_start() override;
};
