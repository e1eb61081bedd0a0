/*
 * Supplies the steps from which a subclass builds a predator's frame. find_player refreshes Player
 * and Playerdistance, and act_by_distance then picks chase, bite, walk home or wander, leaving the
 * details to the subclass's virtual methods. walking_distance, measured from a marker dropped at
 * the starting place, decides between the last two. Attack also sets or clears a flag on
 * player_clan_members, through which clan members learn that the player is being bitten.
 */
#include "creatures/Predator.h"

#include "creatures/Combat.h"
#include "creatures/PlayerAnimal.h"
#include "creatures/floatinghealth.h"
#include "creatures/player_clan_members.h"
#include "creatures/randommove.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

WC_REGISTER(Predator, wc::Behaviour, "Predator") {
    c.field("Player", &Predator::Player);
    c.field("firepoint", &Predator::firepoint);
    c.field("Playerdistance", &Predator::Playerdistance);
    c.field("walking_distance", &Predator::walking_distance);
    c.field("enemy", &Predator::enemy);
    c.field("Attack_control_Wolf", &Predator::Attack_control_Wolf);
    c.field("Enemy_attack_sound", &Predator::Enemy_attack_sound);
    c.field("this_animal_sound", &Predator::this_animal_sound);
    c.field("Isgrounded", &Predator::Isgrounded);
    c.field("check", &Predator::check);
}

void Predator::on_awake() {
    Enemy_attack_sound = get_component<wc::AudioSource>();
    // Silent until the first bite, since Attack unmutes it.
    if (Enemy_attack_sound) Enemy_attack_sound->mute = true;
    if (auto* bar = get_component<floatinghealth>()) bar->set_enabled(true);
}

void Predator::on_start() {
    // The predator's voice is an effect: it follows the sound volume through its bus, not "music".
    if (Enemy_attack_sound) Enemy_attack_sound->clip = this_animal_sound;
    enemy = true;
    make_home_marker();
}

bool Predator::find_player() {
    wc::GameObject* body = player_body_.first_active(engine().world);
    Player = body;
    if (!body) return false;
    // With check off the last distance stays in force, so act_by_distance goes on in the same
    // band.
    if (check) Playerdistance = wc::distance(transform().position(), body->transform().position());
    return true;
}

// At 10 the predator chases and at 3 it bites. At 16 or more it wanders while walking_distance is
// below 30, for instance 29, and heads home from 30 on.
void Predator::act_by_distance() {
    const float d = Playerdistance;
    if (d > 4 && d < 16) {
        chase_band();
    } else if (d < 4) {
        // Touching the player counts too: a predator pressed against the animal keeps biting.
        set_wandering(false);
        set_agent(false);
        Attack();
    } else if (d >= 16) {
        if (walking_distance >= 30) walk_home();
        else wander();
    }
    // Exactly 4: whatever the predator did last goes on.
}

void Predator::Attack() {
    animate_bite();
    if (Enemy_attack_sound) Enemy_attack_sound->mute = false;
    keep_only_yaw();
    turn_to_player(2);
    if (!firepoint) return;
    wc::Transform& origin = firepoint->transform();
    wc::RaycastHit hit;
    // A miss leaves the under-attack flag as it was, while a hit on something else clears it
    // below.
    if (!strike_cast(game_object(), origin.position(), origin.forward(), 7, hit)) return;
    wc::GameObject& struck = *hit.game_object();
    if (struck.compare_tag(kPlayerBodyTag)) {
        player_clan_members::is_player_is_underattack = true;
        // The gate limits the damage alone: the flag above is raised whenever the ray meets the
        // player, even while the strike rests.
        if (strike_ready()) strike(struck);
    } else {
        player_clan_members::is_player_is_underattack = false;
    }
}

void Predator::keep_home_marker() {
    if (!Cube) make_home_marker();
}

void Predator::push_down() {
    if (Isgrounded) return;
    if (wc::Rigidbody* b = body()) b->add_force(wc::kUp * -200.0f);
}

void Predator::measure_home() {
    if (Cube) walking_distance = wc::distance(Cube->transform().position(), transform().position());
}

// Home is wherever the predator stands at this moment, so a marker remade by keep_home_marker
// moves home to the current place.
void Predator::make_home_marker() {
    // An empty object is enough: the marker neither shows nor collides.
    wc::World& world = engine().world;
    Cube = world.create("Cube", world.spawn_parent(game_object()));
    Cube->transform().set_position(transform().position());
}

void Predator::set_wandering(bool on) {
    if (randommove* w = wanderer()) w->set_enabled(on);
}

void Predator::set_agent(bool on) {
    if (wc::NavMeshAgent* a = agent()) a->set_enabled(on);
}

void Predator::head_home() {
    if (wc::NavMeshAgent* a = agent(); a && Cube) a->set_destination(Cube->transform().position());
}

// Turns by a share of the remaining angle: factor 2 with a delta of 0.02 s covers 4 percent of it
// per call. At zero distance there is no direction to look along, so the rotation stays.
void Predator::turn_to_player(float factor) {
    if (!Player) return;
    wc::Transform& me = transform();
    wc::Vec3 to = Player->transform().position() - me.position();
    if (glm::length(to) <= 0) return;
    wc::Quat towards = wc::look_rotation(to);
    me.set_rotation(wc::slerp(me.rotation(), towards, factor * engine().time.delta_time()));
}

void Predator::keep_only_yaw() {
    wc::Vec3 euler = transform().local_euler_angles();
    transform().set_local_euler_angles(wc::Vec3(0, euler.y, 0));
}

wc::NavMeshAgent* Predator::agent() const { return agent_.get(*this); }

randommove* Predator::wanderer() const { return wanderer_.get(*this); }

wc::Rigidbody* Predator::body() const { return body_.get(*this); }

wc::Animation* Predator::animation() const { return animation_.get(*this); }
