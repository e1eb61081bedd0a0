#include "creatures/player_clan_members.h"

#include <algorithm>

#include "creatures/DamageManager.h"
#include "creatures/floatinghealth.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/PlayerScript.h"
#include "player/ThirdPersonCharacter.h"

bool player_clan_members::is_player_is_underattack = false;
bool player_clan_members::is_me_under_attack = false;

WC_REGISTER(player_clan_members, wc::Behaviour, "player_clan_members") {
    c.field("health", &player_clan_members::health);
    c.field("Distance", &player_clan_members::Distance);
    c.field("point", &player_clan_members::point);
    c.field("player_follow_point", &player_clan_members::player_follow_point);
    c.field("Player", &player_clan_members::Player);
    c.field("is_player_is_underattack", &player_clan_members::is_player_is_underattack);
    c.field("is_me_under_attack", &player_clan_members::is_me_under_attack);
    c.field("iswithplayer", &player_clan_members::iswithplayer);
    c.field("anim", &player_clan_members::anim);
    c.field("attack_controll", &player_clan_members::attack_controll);
    c.field("health_bar", &player_clan_members::health_bar);
    c.field("pointt", &player_clan_members::pointt);
    c.field("camera_small", &player_clan_members::camera_small);
    c.field("this_selected_player", &player_clan_members::this_selected_player);
    c.field("dist", &player_clan_members::dist);
    c.field("Button_contrl", &player_clan_members::Button_contrl);
    c.field("color", &player_clan_members::color);
    c.field("enemy", &player_clan_members::enemy);
    c.method("enemy_point", &player_clan_members::enemy_point);
    c.method("this_player", &player_clan_members::this_player);
    c.method("damage", &player_clan_members::damage);
}

void player_clan_members::on_awake() { health = 100; }

void player_clan_members::on_start() {
    attack_controll = 0;
    wc::Transform* camera = transform().find("Camera");
    camera_small = camera ? &camera->game_object() : nullptr;
    if (camera_small) camera_small->set_active(false);
    show_child("Canvas", false);
    anim = get_component<wc::Animator>();
}

void player_clan_members::on_update() {
    if (Button_contrl) Button_contrl->color = attack_controll == 1 ? color : wc::Color{1, 0, 0, 1};
    Player = wc::engine().world.find_with_tag("Player_coll");
    if (!Player) return;
    Distance = wc::distance(transform().position(), Player->transform().position());
    if (iswithplayer) free_step();
    else wild_step();
    recruit_if_beaten();
    if (attack_controll == 1) {
        if (!iswithplayer) return;
        commanded_step();
    }
    if (!iswithplayer) return;
    if (is_player_is_underattack || is_me_under_attack) defensive_scan();
}

void player_clan_members::wild_step() {
    if (Distance > 3 && Distance <= 10) chase();
    if (Distance <= 4) {
        show_child("Canvas", true);
        attack();
    } else {
        show_child("Canvas", false);
    }
}

void player_clan_members::free_step() {
    if (auto* a = get_component<wc::NavMeshAgent>(); a && anim) {
        anim->set_bool("walk", a->speed() < 2);
        anim->set_bool("run", a->speed() >= 2);
    }
    if (attack_controll != 0) return;
    if (Distance <= 5.5f) {
        idle();
        return;
    }
    follow_Player();
    // The speed only ever goes up here, so a member that ran to catch up keeps running;
    // the scan or a command sets another.
    if (auto* a = get_component<wc::NavMeshAgent>()) {
        if (Distance >= 10) a->set_speed(std::max(a->speed(), 4.0f));
        if (Distance >= 15) a->set_speed(std::max(a->speed(), 10.0f));
    }
}

void player_clan_members::recruit_if_beaten() {
    if (iswithplayer || !health_bar || health_bar->fill_amount() >= 0.3f) return;
    health_bar->set_fill_amount(1);
    health = 100;
    show_child("Canvas", false);
    iswithplayer = true;
    is_player_is_underattack = false;
}

void player_clan_members::commanded_step() {
    if (!this_selected_player || !pointt) return;
    player_clan_members* chosen = selected();
    dist = wc::distance(pointt->transform().position(), this_selected_player->transform().position());
    auto show_camera = [&](bool show) {
        if (chosen && chosen->camera_small) chosen->camera_small->set_active(show);
    };
    if (dist <= 5) {
        show_camera(true);
        set_pose(true, false, false);
        auto* bar = pointt->get_component<floatinghealth>();
        if (!bar) return;
        bar->Hit(20);
        if (bar->bar_shows_dead()) {
            auto* death = pointt->get_component<DamageManager>();
            if (!death) return;
            death->Dead(0);
            attack_controll = 0;
            show_camera(false);
            this_selected_player = nullptr;
        }
        if (!pointt || !point) {
            if (this_selected_player) show_camera(false);
            this_selected_player = nullptr;
            attack_controll = 0;
        }
        return;
    }
    set_pose(false, true, true);
    auto* character = wc::engine().world.find_object_of_type<ThirdPersonCharacter>();
    if (character && character->is_this_is_selected) {
        wc::log_debug("going");
        if (auto* a = chosen ? chosen->get_component<wc::NavMeshAgent>() : nullptr) {
            a->set_speed(5);
            a->set_destination(pointt->transform().position());
        }
        show_camera(true);
    } else {
        attack_controll = 0;
    }
}

void player_clan_members::defensive_scan() {
    if (!point) return;
    wc::Transform& eye = point->transform();
    if (!wc::physics().ray_cast(eye.position(), eye.forward(), hitt, 20)) return;
    if (attack_controll == 1) return;
    eye.rotate(wc::Vec3(0, 40, 0), wc::Space::Self);
    wc::GameObject& struck = *hitt.game_object();
    if (!struck.compare_tag("enemy")) {
        if (engaged_once_ && !enemy) {
            attack_controll = 0;
            wc::log_debug("0 ho jana chaia null ha");
        }
        return;
    }
    enemy = &struck;
    engaged_once_ = true;
    attack_controll = 2;
    wc::log_debug("yes enemy ka sath takra gea");
    auto* bar = struck.get_component<floatinghealth>();
    auto show_bar = [&](bool show) {
        if (bar && bar->LifeEnemy) bar->LifeEnemy->set_active(show);
    };
    if (hitt.distance > 3) {
        wc::log_debug("yes enemy ka peecha");
        if (auto* a = get_component<wc::NavMeshAgent>()) {
            a->set_speed(4);
            a->set_destination(struck.transform().position());
        }
        show_bar(false);
    }
    if (hitt.distance >= 3) return;
    wc::log_debug("yes enemy pa attacking");
    set_pose(true, false, false);
    show_bar(true);
    if (!bar) return;
    bar->Hit(1);
    if (!bar->bar_shows_dead()) return;
    auto* death = struck.get_component<DamageManager>();
    if (!death) return;
    death->Dead(0);
    is_player_is_underattack = false;
    if (health_bar) health_bar->set_fill_amount(1);
    attack_controll = 0;
    show_bar(false);
}

void player_clan_members::enemy_point(wc::Ref<wc::GameObject> target) { pointt = target; }

void player_clan_members::this_player(wc::Ref<wc::GameObject> target) { this_selected_player = target; }

void player_clan_members::damage(float hit) {
    health -= hit;
    if (health_bar) health_bar->set_fill_amount(health / 100);
}

void player_clan_members::chase() {
    set_agent(true);
    if (anim) {
        anim->set_bool("walk", true);
        anim->set_bool("attack", false);
    }
    if (auto* a = get_component<wc::NavMeshAgent>(); a && Player) a->set_destination(Player->transform().position());
}

void player_clan_members::attack() {
    set_agent(false);
    if (anim) {
        anim->set_bool("attack", true);
        anim->set_bool("walk", false);
    }
    if (Player) {
        wc::Transform& me = transform();
        wc::Quat towards = wc::look_rotation(Player->transform().position() - me.position());
        me.set_rotation(wc::slerp(me.rotation(), towards, 10 * wc::engine().time.delta_time()));
    }
    if (!point) return;
    wc::Transform& eye = point->transform();
    if (!wc::physics().ray_cast(eye.position(), eye.forward(), hitt, 10)) return;
    wc::GameObject& struck = *hitt.game_object();
    if (!struck.compare_tag("Player_coll")) return;
    is_player_is_underattack = true;
    // No cooldown: a wild member bites every frame its ray stays on the player.
    if (auto* player = struck.get_component<PlayerScript>()) player->Health_Damage(1);
}

void player_clan_members::follow_Player() {
    set_agent(true);
    if (anim) {
        anim->set_bool("walk", true);
        anim->set_bool("attack", false);
    }
    if (auto* a = get_component<wc::NavMeshAgent>(); a && player_follow_point)
        a->set_destination(player_follow_point->transform().position());
}

void player_clan_members::idle() {
    set_pose(false, false, false);
    set_agent(true);
}

void player_clan_members::show_child(const char* name, bool show) {
    if (wc::Transform* child = transform().find(name)) child->game_object().set_active(show);
}

void player_clan_members::set_agent(bool on) {
    if (auto* a = get_component<wc::NavMeshAgent>()) a->set_enabled(on);
}

void player_clan_members::set_pose(bool attack, bool walk, bool run) {
    if (!anim) return;
    anim->set_bool("attack", attack);
    anim->set_bool("walk", walk);
    anim->set_bool("run", run);
}

player_clan_members* player_clan_members::selected() const {
    return this_selected_player ? this_selected_player->get_component<player_clan_members>() : nullptr;
}
