#pragma once
// An animal of the player's kind. Wild, it chases and bites the player; beaten below 30 % of its bar
// it joins the clan, follows the player, attacks the predator the player points at and defends the
// player on its own while a predator bites.
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"

class player_clan_members : public wc::Behaviour {
    WC_CLASS(player_clan_members)
    float health = 100;
    float Distance = 0;
    wc::Ref<wc::GameObject> point;  // ray origin; the defensive scan turns it
    wc::Ref<wc::GameObject> player_follow_point;
    wc::Ref<wc::GameObject> Player;  // the object tagged "Player_coll"
    static wc::ClassWide<bool> is_player_is_underattack;
    static wc::ClassWide<bool> is_me_under_attack;
    bool iswithplayer = false;
    wc::Ref<wc::Animator> anim;
    // What the member is doing: the values of attack_controll, which scenes and scenarios set as numbers.
    static constexpr int kFree = 0;       // following the player, or wild
    static constexpr int kCommanded = 1;  // going at the predator the player pointed at
    static constexpr int kDefending = 2;  // fighting a wolf that bit the player
    // The command button while no member carries out a command: a deep red, on which its white
    // label reads (white on full red does not).
    static constexpr wc::Color kIdleButtonTint{0.75f, 0.1f, 0.1f, 1};
    int attack_controll = kFree;
    wc::Ref<wc::Image> health_bar;
    wc::Ref<wc::GameObject> pointt;  // target of a command
    wc::Ref<wc::GameObject> camera_small;
    wc::Ref<wc::GameObject> this_selected_player;
    float dist = 0;
    wc::Ref<wc::Image> Button_contrl;
    wc::Color color;
    wc::Ref<wc::GameObject> enemy;  // the last enemy the scan engaged

    void on_awake() override;
    void on_start() override;
    void on_update() override;
    void enemy_point(wc::Ref<wc::GameObject> target);
    void this_player(wc::Ref<wc::GameObject> target);
    void damage(float hit);
    // The player's return control: a member out defending gives up its enemy and comes back.
    void call_back();

    void chase();
    void attack();
    void follow_Player();
    void idle();

private:
    void show_selection();
    void wild_step();
    void free_step();
    void recruit_if_beaten();
    void commanded_step();
    void defend();
    void defensive_scan();
    wc::GameObject* nearest_enemy() const;
    void fight_engaged_enemy();
    void turn_towards(wc::Vec3 target);
    void show_child(const char* name, bool show);
    void set_agent(bool on);
    void set_pose(bool attack, bool walk, bool run);
    player_clan_members* selected() const;

    wc::RaycastHit hitt;
    bool engaged_once_ = false;  // tells "the engaged enemy was destroyed" from "none was ever engaged"
    bool returning_ = false;     // called back: no defending until it is back beside the player
};
