/*
 * Drives an attacker through three states chosen anew each frame by distance: roaming outside the
 * activation radius, approaching inside it, and attacking within attackDist. on_update picks the
 * state and switches the agent, the wandering, the clips and the body's constraints to suit.
 * Approach and attack share turn_and_step, and localSpeed tells it whether to advance or only
 * turn. on_start must run first, since it saves that speed and sets `_me`.
 */
#include "creatures/AnimalsAttack.h"

#include "creatures/Combat.h"
#include "creatures/randommove.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

WC_REGISTER(AnimalsAttack, wc::Behaviour, "AnimalsAttack") {
    c.field("agent", &AnimalsAttack::agent);
    c.field("attackDist", &AnimalsAttack::attackDist);
    c.field("player", &AnimalsAttack::player);
    c.field("moveAnim", &AnimalsAttack::moveAnim);
    c.field("attackAnim", &AnimalsAttack::attackAnim);
    c.field("idleAnim", &AnimalsAttack::idleAnim);
    c.field("model", &AnimalsAttack::model);
    c.field("animalForDist", &AnimalsAttack::animalForDist);
    c.field("playerForDist", &AnimalsAttack::playerForDist);
    c.field("ActivationDistance", &AnimalsAttack::ActivationDistance);
    c.field("localSpeed", &AnimalsAttack::localSpeed);
    c.field("EnemyDestroy", &AnimalsAttack::EnemyDestroy);
    c.field("RayCast", &AnimalsAttack::RayCast);
    c.method("PlayAudioClip", &AnimalsAttack::PlayAudioClip);
    c.method("Destroy", &AnimalsAttack::Destroy);
}

void AnimalsAttack::on_start() {
    // localSpeed drops to 0 during an attack, so the configured speed is kept here to be restored
    // for the next approach.
    tempspeed = localSpeed;
    stopEnmyAtck = 1;
    if (!_me) _me = &game_object();
    wc::Animation* clips = model_clips();
    if (!clips) return;
    auto set_wrap = [clips](const wc::AnimationClip& clip, wc::WrapMode mode) {
        // An invalid clip, or one the clip player has no state for, is skipped.
        if (wc::AnimationState* state = clip.valid() ? clips->state(clip.name()) : nullptr) state->wrap_mode = mode;
    };
    set_wrap(moveAnim, wc::WrapMode::Loop);
    if (attackAnim.valid()) clips->stop(attackAnim.name());
    set_wrap(attackAnim, wc::WrapMode::Loop);
    set_wrap(idleAnim, wc::WrapMode::Once);
}

void AnimalsAttack::on_update() {
    // Looked up by name every frame, so a replaced player object is picked up at once. With no
    // player both references become empty and the animal keeps whatever state the last frame left.
    wc::GameObject* found = engine().world.find("Player");
    player = found;
    playerForDist = found;
    if (!found || !animalForDist || !_me) return;
    auto* body = get_component<wc::Rigidbody>();
    wc::Animation* clips = model_clips();
    if (inside_activation()) {
        // The radius test measures from animalForDist, this one from `_me`. When both are at the
        // same spot, attackDist has to be below ActivationDistance for an approach to happen: with
        // 4 and 10, a player 7 away is approached and one 3 away is attacked.
        if (wc::distance(_me->transform().position(), player->transform().position()) > attackDist) {
            // The previous frame inside the radius ended with the body frozen, so it is released
            // before turn_and_step moves it.
            if (body) {
                body->set_use_gravity(true);
                body->set_constraints(wc::kFreezeNone);
            }
            if (clips && attackAnim.valid()) clips->stop(attackAnim.name());
            localSpeed = tempspeed;
            turn_and_step();
            if (clips && moveAnim.valid()) clips->play(moveAnim.name());
        } else {
            // With zero speed the turn_and_step call inside Attack turns the animal without moving
            // it.
            localSpeed = 0;
            Attack();
            if (agent) agent->set_enabled(false);
            if (auto* w = get_component<randommove>()) w->set_enabled(false);
            if (body) body->set_constraints(wc::kFreezeAll);
        }
    }
    // Measured again: inside the radius the body ends every frame frozen, even after an approach step.
    if (!inside_activation()) {
        // Outside the radius the wandering and the agent take over again; both were switched off
        // by the attack branch.
        if (auto* w = get_component<randommove>()) w->set_enabled(true);
        if (agent) agent->set_enabled(true);
        if (clips && attackAnim.valid()) clips->stop(attackAnim.name());
        if (clips && moveAnim.valid()) clips->play(moveAnim.name());
    } else if (body) {
        body->set_constraints(wc::kFreezeAll);
    }
}

void AnimalsAttack::Attack() {
    if (auto* own = get_component<wc::Animation>(); own && attackAnim.valid())
        own->cross_fade(attackAnim.name(), 0.1f, wc::PlayMode::StopAll);
    turn_and_step();
    wc::Animation* clips = model_clips();
    // The hit check waits until the model's clip player is playing the attack clip. The fade above
    // goes to this object's own clip player.
    if (!clips || !attackAnim.valid() || !clips->is_playing(attackAnim.name()) || !RayCast || !player) return;
    wc::Vec3 from = RayCast->transform().position();
    wc::RaycastHit hit;
    // The ray aims at the player with unlimited reach but reports the first body that is not the
    // attacker's own. An obstacle in between is therefore what gets hit, and the tag test below
    // rejects it.
    if (!strike_cast(game_object(), from, player->transform().position() - from, wc::kInfinity, hit)) return;
    if (hit.game_object()->compare_tag("Player") && stopEnmyAtck == 1) engine().log.debug("I am hit");
}

void AnimalsAttack::PlayAudioClip(wc::AudioClip clip, wc::Vec3 position, float volume) {
    // The clip gets an object of its own at `position`, removed once the clip's length has passed.
    // The creature's own source, if it has one, plays the clip as well.
    wc::GameObject* one_shot = engine().world.create("One shot audio", engine().world.spawn_parent(game_object()));
    one_shot->transform().set_position(position);
    auto* source = one_shot->add_component<wc::AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->min_distance = 20;
    source->play();
    if (auto* own = get_component<wc::AudioSource>()) own->play_one_shot(clip, 2);
    engine().world.destroy(one_shot, clip.length());
}

void AnimalsAttack::Destroy() {
    if (EnemyDestroy) engine().world.destroy(EnemyDestroy.get());
}

// The radius itself counts as inside. Both references must be set; on_update checks them before
// its first call.
bool AnimalsAttack::inside_activation() const {
    return wc::distance(playerForDist->transform().position(), animalForDist->transform().position()) <=
           float(ActivationDistance);
}

void AnimalsAttack::turn_and_step() {
    wc::Transform& me = _me->transform();
    wc::Quat towards = wc::look_rotation(player->transform().position() - me.position());
    // Turns by a share of the remaining angle: at 60 frames a second 9 / 60 = 0.15 of it per
    // frame, so the turn slows as it closes in.
    me.set_rotation(wc::slerp(me.rotation(), towards, 9 * engine().time.delta_time()));
    wc::Vec3 euler = me.euler_angles();
    // Only the yaw is kept. A player standing higher would otherwise tilt the animal, and
    // `forward` below would lift it off the ground.
    me.set_euler_angles(wc::Vec3(0, euler.y, 0));
    // The step follows the present facing, not the line to the player, so the path curves while
    // the turn is unfinished. At speed 5 and 60 frames a second it is about 0.083 units.
    if (auto* body = get_component<wc::Rigidbody>())
        body->move_position(body->position() + me.forward() * localSpeed * engine().time.delta_time());
}

// Null when there is no model or the model has no clip player; callers test for it.
wc::Animation* AnimalsAttack::model_clips() const { return model ? model->get_component<wc::Animation>() : nullptr; }
