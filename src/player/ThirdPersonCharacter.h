#pragma once
// The player animal: its movement core, the class-wide action flags that other classes read, the
// on-screen control handlers that set them, and the actions and powers of its frame step.
#include <vector>

#include "creatures/PlayerAnimal.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/core/Registry.h"

class ThirdPersonCharacter : public wc::Behaviour, public ClanLeader {
    WC_CLASS(ThirdPersonCharacter)

    // Movement tuning; the scene may override it.
    float m_MovingTurnSpeed = 360;
    float m_StationaryTurnSpeed = 180;
    float m_JumpPower = 12;
    float m_GravityMultiplier = 2;
    float m_RunCycleLegOffset = 0.2f;
    float m_MoveSpeedMultiplier = 1;  // 1 walking, 1.5 running, 3 run-fast, 0 attacking
    float m_AnimSpeedMultiplier = 1;
    float m_GroundCheckDistance = 0.1f;

    bool m_IsGrounded = false;
    float m_OrigGroundCheckDistance = 0;
    static constexpr float k_Half = 0.5f;
    float m_TurnAmount = 0;     // radians
    float m_ForwardAmount = 0;  // -1..1
    wc::Vec3 m_GroundNormal = wc::kUp;
    float m_CapsuleHeight = 0;  // standing shape
    wc::Vec3 m_CapsuleCenter{0};
    wc::Ref<wc::CapsuleCollider> m_Capsule;
    bool m_Crouching = false;
    int Run_fast = 0;  // 1 while a run-fast pickup is in effect

    wc::Ref<wc::Image> Run_Bar;        // stamina is its fill
    wc::Ref<wc::Image> eat_btn;        // shown in food zones
    wc::Ref<wc::Animator> PlayerAnim;  // controller of the model tagged "Player": actions and posture
    int player_clan_control = 0;       // 1 while a selected clan member waits for a target
    bool is_this_is_selected = false;  // once any clan member was selected; never cleared

    // Actions and powers.
    std::vector<wc::Ref<wc::GameObject>> Ray_rotater;  // ray emitters around the head
    wc::RaycastHit hitt;
    wc::RaycastHit player_hitt;
    wc::RaycastHit touch_hitt;
    // The values of Run_Stamina and Power_effect, which scenes and scenarios set as numbers.
    static constexpr int kStaminaRefills = 1;
    static constexpr int kStaminaDrains = 2;
    static constexpr int kNoPower = 0;
    static constexpr int kFirePower = 1;
    static constexpr int kStonePower = 2;
    static constexpr int kFreezePower = 3;
    static constexpr float kFireSeconds = 7;  // how long one fire charge burns
    static constexpr float kPowerReach = 7;   // fire and freeze catch what lies closer than this
    int Run_Stamina = kStaminaRefills;
    int Power_effect = kNoPower;
    wc::Ref<wc::GameObject> Effect;        // fire aura template
    wc::Ref<wc::GameObject> Effect_Point;  // where the aura goes
    wc::Ref<wc::GameObject> Effect1_fire;  // burn template
    wc::Ref<wc::GameObject> Effect_2;      // stone template
    wc::Ref<wc::GameObject> effect3;       // freeze burst template
    wc::Ref<wc::GameObject> which_is_slected;

    // Class-wide action flags, one value for the whole game.
    static wc::ClassWide<bool> attack;
    static wc::ClassWide<bool> attack2;
    static wc::ClassWide<bool> walk;
    static wc::ClassWide<bool> Run;
    static wc::ClassWide<bool> Eat;
    static wc::ClassWide<bool> death;

    // On-screen control handlers.
    void Attacks() { attack = true; }
    void de_Attack() { attack = false; }
    void Attack2() { attack2 = true; }
    void de_Attack2() { attack2 = false; }
    void RunOn() { Run = run_held_ = true; }
    void RunOFF() { Run = run_held_ = false; }
    void eat_btn_functon_on() { Eat = true; }
    void eat_btn_functon_off() { Eat = false; }
    void Eat_anim_Off() { Eat = false; }
    void OnEffect();
    void OnEffect2();
    void OnEffect3();
    void Retrn_player();

    // Targets of delayed calls.
    void Effectt_off() { Power_effect = kNoPower; }
    void run_normaalize() { Run_fast = 0; }

    // One movement request in world space, once per physics step.
    void Move(wc::Vec3 move, bool crouch, bool jump);

    const wc::GameObject* chosen_member() const override { return which_is_slected.get(); }
    bool has_chosen_member() const override { return is_this_is_selected; }

    void on_start() override;
    void on_update() override;
    void on_animator_move() override;
    void on_trigger_enter(wc::Collider& other) override;

private:
    wc::Ref<wc::Animator> m_Animator;  // own controller: locomotion parameters and root motion
    wc::Ref<wc::Rigidbody> m_Rigidbody;
    // While the run control is held the animal runs whenever stamina allows; a run that emptied the
    // bar waits until it has refilled to a quarter.
    bool run_held_ = false;
    bool run_spent_ = false;
    // Each emitter's aim as the scene set it: the powers spin the emitters, the bite keeps aiming ahead.
    std::vector<wc::Quat> bite_aims_;

    void check_ground_status();
    void apply_extra_turn_rotation();
    void handle_grounded_movement(bool crouch, bool jump);
    void handle_airborne_movement();
    void scale_capsule_for_crouching(bool crouch);
    void prevent_standing_in_low_headroom();
    bool headroom_blocked() const;
    void update_animator(wc::Vec3 move);
    void set_locomotion_parameters(wc::Animator& animator, float jump_leg) const;

    // Both return false when the rest of the frame step is to be skipped.
    bool select_clan_member();
    bool command_clan_member();
    void bite();
    void fire_sweep();
    void stone_sweep();
    bool freeze_sweep();
    // Casts from an emitter along `direction` into `hitt`, as every strike casts.
    bool cast_from(const wc::GameObject& emitter, wc::Vec3 direction, float length);
    wc::Vec3 spun_forward(const wc::GameObject& emitter) const;
    wc::Vec3 bite_forward(size_t emitter) const;
    void spin(wc::GameObject& emitter) const;
};
