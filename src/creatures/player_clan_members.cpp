/*
 * Runs an animal that is either wild, chasing and biting the player's body, or recruited,
 * following the player, defending it and carrying out commands. iswithplayer separates the two
 * lives, and attack_controll says whether a recruit is free, defending or commanded. Each update
 * measures the distance to the player, takes the wild or free step, checks for recruitment and
 * only then runs a command or the defence. The class-wide attack flags link the animals: a bite on
 * the player sets one, and recruits that are free start looking for a wolf.
 */
#include "creatures/player_clan_members.h"

#include <algorithm>

#include "creatures/Combat.h"
#include "creatures/PlayerAnimal.h"
#include "creatures/floatinghealth.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

// One value for the whole class. Predator::Attack writes it as well as the members, so a single
// bite can rouse every free recruit, and one member's kill calls off the search for all.
wc::ClassWide<bool> player_clan_members::is_player_is_underattack{false};
wc::ClassWide<bool> player_clan_members::is_me_under_attack{false};

namespace {

constexpr float kStrikeReach = 3;  // a defender bites what its ray meets closer than this
// Serves both as the length of the scan ray and as the radius within which nearest_enemy looks.
constexpr float kScanReach = 20;
constexpr float kScanTurn = 40;     // degrees per frame at 60 frames a second
constexpr float kBehindPlayer = 2;  // a member with no follow point walks to this far behind the animal
// Within this distance a free member stands idle, and a member that was called back counts as
// returned.
constexpr float kBesidePlayer = 5.5f;

}  // namespace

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
    attack_controll = kFree;
    wc::Transform* camera = transform().find("Camera");
    camera_small = camera ? &camera->game_object() : nullptr;
    if (camera_small) camera_small->set_active(false);
    show_child("Canvas", false);
    anim = get_component<wc::Animator>();
}

void player_clan_members::on_update() {
    show_selection();
    Player = engine().world.find_with_tag(kPlayerBodyTag);
    if (!Player) return;
    Distance = wc::distance(transform().position(), Player->transform().position());
    if (iswithplayer) free_step();
    else wild_step();
    // Comes after the wild step and before the tests below, so a member beaten this frame can
    // already defend in the same update.
    recruit_if_beaten();
    if (attack_controll == kCommanded) {
        if (!iswithplayer) return;
        commanded_step();
    }
    if (!iswithplayer) return;
    defend();
}

// The member the player has chosen wears its marker, and shows on the command button whether it is
// carrying out a command. Members share that button, so the others leave it alone while one is chosen.
void player_clan_members::show_selection() {
    auto* leader = engine().world.find_object_of_type<ClanLeader>();
    const wc::GameObject* chosen = leader ? leader->chosen_member() : nullptr;
    bool mine = chosen == &game_object();
    show_child("SelectionRing", mine);
    if (Button_contrl && (mine || !chosen)) Button_contrl->color = attack_controll == kCommanded ? color : kIdleButtonTint;
}

// The two bands overlap on purpose of order: at 3.5 both chase and attack run, and attack, coming
// last, switches the agent off and sets the biting pose. Beyond 10 neither runs, and the agent
// keeps its last destination.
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
    // Set before the state test, so it also runs for defending and commanded members. The poses
    // chosen later in the frame by idle, follow_Player or set_pose overwrite it.
    if (auto* a = get_component<wc::NavMeshAgent>(); a && anim) {
        anim->set_bool("walk", a->speed() < 2);
        anim->set_bool("run", a->speed() >= 2);
    }
    if (attack_controll != kFree) return;
    if (Distance <= kBesidePlayer) {
        idle();
        return;
    }
    follow_Player();
    // The speed only ever goes up here, so a member that ran to catch up keeps running;
    // the scan or a command sets another.
    if (auto* a = get_component<wc::NavMeshAgent>()) {
        // At a distance of 16 both tests pass, so a speed of 3 goes to 4 and then to 10; at 12 it
        // stops at 4.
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
    // With nobody selected the command stays pending, and this test repeats on the next update.
    if (!this_selected_player) return;
    // Looked up once, before this_selected_player can be cleared, so show_camera still reaches the
    // right camera afterwards. It is null when the selected object has no such component.
    player_clan_members* chosen = selected();
    auto show_camera = [&](bool show) {
        if (chosen && chosen->camera_small) chosen->camera_small->set_active(show);
    };
    // A target that is gone, or lies dead (killed by the animal or another member), ends the command.
    if (!pointt || !pointt->active_in_hierarchy()) {
        show_camera(false);
        this_selected_player = nullptr;
        attack_controll = kFree;
        return;
    }
    dist = wc::distance(pointt->transform().position(), this_selected_player->transform().position());
    if (dist <= 5) {
        show_camera(true);
        set_pose(true, false, false);
        // A target without health can't be hurt, so the command lasts until that target goes or is
        // deactivated.
        if (!pointt->get_component<floatinghealth>()) return;
        // A true result is taken as the kill and ends the command: state, camera and selection are
        // all reset.
        if (hurt_creature(*pointt, per_frame(engine().time, 20))) {
            attack_controll = kFree;
            show_camera(false);
            this_selected_player = nullptr;
        }
        // Tested again after the blow, since the target may be gone by now. A missing point ends
        // the command here too.
        if (!pointt || !point) {
            if (this_selected_player) show_camera(false);
            this_selected_player = nullptr;
            attack_controll = kFree;
        }
        return;
    }
    set_pose(false, true, true);
    auto* leader = engine().world.find_object_of_type<ClanLeader>();
    if (leader && leader->has_chosen_member()) {
        engine().log.debug("going");
        // The selected member is the one sent running, and its speed of 5 stays set until another
        // step changes it.
        if (auto* a = chosen ? chosen->get_component<wc::NavMeshAgent>() : nullptr) {
            a->set_speed(5);
            a->set_destination(pointt->transform().position());
        }
        show_camera(true);
    } else {
        attack_controll = kFree;
    }
}

// Decides whether a recruit fights. A running fight is served first, so it goes on even after the
// attack flags are cleared. returning_ blocks new scans until the member is within 5.5 of the
// player; without it, a member called back while the flag is still up would engage again on the
// next update.
void player_clan_members::defend() {
    if (returning_ && Distance <= kBesidePlayer) returning_ = false;
    if (attack_controll == kDefending) {
        fight_engaged_enemy();
        return;
    }
    if (attack_controll == kCommanded || returning_) return;
    if (is_player_is_underattack || is_me_under_attack) defensive_scan();
}

// While the player is bitten a free member looks for a wolf: it turns its scan towards the nearest one in
// reach and engages it when its ray sees it (a tree or a rock in between hides it). With none in reach
// the scan sweeps round by 40 degrees a frame.
void player_clan_members::defensive_scan() {
    if (!point) return;
    wc::Transform& eye = point->transform();
    if (wc::GameObject* wolf = nearest_enemy()) {
        // Aims as high above the wolf's origin as the eye sits above the member's own. With the
        // eye 1.2 up and both on level ground the ray runs level instead of dipping to the wolf's
        // feet.
        wc::Vec3 aim = wolf->transform().position() + wc::kUp * (eye.position().y - transform().position().y);
        eye.set_forward(aim - eye.position());
    } else {
        eye.rotate(wc::Vec3(0, per_frame(engine().time, kScanTurn), 0), wc::Space::Self);
    }
    if (!strike_cast(game_object(), eye.position(), eye.forward(), kScanReach, hitt)) return;
    wc::GameObject& struck = *hitt.game_object();
    if (!struck.compare_tag(kWolfTag)) {
        if (engaged_once_ && !enemy) engine().log.debug("0 ho jana chaia null ha");
        return;
    }
    enemy = &struck;
    engaged_once_ = true;
    attack_controll = kDefending;
    engine().log.debug("yes enemy ka sath takra gea");
    // Starts in the same frame, so the run or the first bite doesn't wait for the next update.
    fight_engaged_enemy();
}

// Picks by straight distance alone and leaves the line of sight to the ray in defensive_scan.
// Since best starts at 20 and the test is strict, a wolf at exactly 20 is passed over, and of two
// equally near the first one found wins. Returns null when none is in reach.
wc::GameObject* player_clan_members::nearest_enemy() const {
    wc::GameObject* nearest = nullptr;
    float best = kScanReach;
    for (wc::GameObject* wolf : engine().world.find_all_with_tag(kWolfTag)) {
        float d = wc::distance(wolf->transform().position(), transform().position());
        if (d < best) best = d, nearest = wolf;
    }
    return nearest;
}

// An engaged wolf is run down and bitten until it dies or the player calls the member back.
void player_clan_members::fight_engaged_enemy() {
    wc::GameObject* target = enemy.get();
    if (!target || !target->active_in_hierarchy()) {
        engine().log.debug("0 ho jana chaia yeh disable ha");
        attack_controll = kFree;
        // Biting switches the agent off, so each way out of the fight must switch it on again or
        // the member could not follow the player.
        set_agent(true);
        return;
    }
    auto* bar = target->get_component<floatinghealth>();
    auto show_bar = [&](bool show) {
        if (bar && bar->LifeEnemy) bar->LifeEnemy->set_active(show);
    };
    wc::Vec3 from = point ? point->transform().position() : transform().position();
    wc::Vec3 aim = target->transform().position() + wc::kUp * (from.y - transform().position().y);
    // The ray must meet the target itself. Anything else in between, even another wolf, counts as
    // out of reach and keeps the member running.
    bool in_reach = strike_cast(game_object(), from, aim - from, kStrikeReach, hitt) && hitt.game_object() == target;
    if (!in_reach) {
        engine().log.debug("yes enemy ka peecha");
        set_agent(true);
        set_pose(false, true, true);
        if (auto* a = get_component<wc::NavMeshAgent>()) {
            a->set_speed(4);
            a->set_destination(target->transform().position());
        }
        show_bar(false);
        return;
    }
    engine().log.debug("yes enemy pa attacking");
    // The member stands still to bite; the chase branch above turns the agent back on once the
    // wolf slips out of reach.
    set_agent(false);
    turn_towards(target->transform().position());
    set_pose(true, false, false);
    show_bar(true);
    // Anything but a kill leaves the state at defending, so the next update bites or chases again.
    if (!hurt_creature(*target, per_frame(engine().time, 1))) return;
    is_player_is_underattack = false;
    if (health_bar) health_bar->set_fill_amount(1);
    attack_controll = kFree;
    set_agent(true);
    show_bar(false);
}

// Drops a fight or a command at once. The agent is enabled because a bite may have left it off,
// and returning_ then holds back new scans until defend sees the member beside the player.
void player_clan_members::call_back() {
    attack_controll = kFree;
    returning_ = true;
    set_agent(true);
}

// Only stores the target; commanded_step reads it while attack_controll is kCommanded.
void player_clan_members::enemy_point(wc::Ref<wc::GameObject> target) { pointt = target; }

void player_clan_members::this_player(wc::Ref<wc::GameObject> target) { this_selected_player = target; }

// The divisor matches the 100 set in on_awake: a first hit of 25 gives a fill of 0.75. Recruitment
// reads that fill on a later step, so this method changes no state itself.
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
    if (Player) turn_towards(Player->transform().position());
    if (!point) return;
    wc::Transform& eye = point->transform();
    // The ray is 10 long though attack starts at 4. When it misses or meets something other than
    // the player's body, the flag keeps its value.
    if (!strike_cast(game_object(), eye.position(), eye.forward(), 10, hitt)) return;
    wc::GameObject& struck = *hitt.game_object();
    if (!struck.compare_tag(kPlayerBodyTag)) return;
    is_player_is_underattack = true;
    // No cooldown: a wild member bites for as long as its ray stays on the player.
    hurt_player(struck, per_frame(engine().time, 1), game_object());
}

void player_clan_members::turn_towards(wc::Vec3 target) {
    wc::Transform& me = transform();
    wc::Vec3 to = target - me.position();
    // Dropping the height keeps the member upright on slopes. A target straight above or below
    // then leaves no direction, hence the length test.
    to.y = 0;
    if (glm::length(to) <= 0) return;
    // Covers a share of the remaining angle: at 60 frames a second about a sixth per call, so the
    // turn slows as it closes.
    me.set_rotation(wc::slerp(me.rotation(), wc::look_rotation(to), 10 * engine().time.delta_time()));
}

void player_clan_members::follow_Player() {
    set_agent(true);
    if (anim) {
        anim->set_bool("walk", true);
        anim->set_bool("attack", false);
    }
    auto* a = get_component<wc::NavMeshAgent>();
    if (!a) return;
    if (player_follow_point) {
        a->set_destination(player_follow_point->transform().position());
    } else if (Player) {
        const wc::Transform& animal = Player->transform();
        // With the animal at z = 10 and facing along +z, the member walks to z = 8.
        a->set_destination(animal.position() - animal.forward() * kBehindPlayer);
    }
}

void player_clan_members::idle() {
    set_pose(false, false, false);
    set_agent(true);
}

void player_clan_members::show_child(const char* name, bool show) {
    // A child that doesn't exist is skipped, so a member without a "SelectionRing" or "Canvas"
    // still works.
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

// Null both when nobody is selected and when the selected object lacks this component, so callers
// must test the result.
player_clan_members* player_clan_members::selected() const {
    return this_selected_player ? this_selected_player->get_component<player_clan_members>() : nullptr;
}
