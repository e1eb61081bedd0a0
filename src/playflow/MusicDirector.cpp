/*
 * Fades between two looping sources by whether a predator is near. Each frame the tag search sets
 * a target of 1 or 0, intensity moves towards it at the rise or fall rate, and both volumes follow
 * from intensity. The loops are only turned down here, not stopped, which keeps them in step.
 */
#include "playflow/MusicDirector.h"

#include <algorithm>

#include "platform/core/Engine.h"

using namespace wc;

WC_REGISTER(MusicDirector, wc::Behaviour, "MusicDirector") {
    c.field("calm", &MusicDirector::calm);
    c.field("fight", &MusicDirector::fight);
    c.field("fight_distance", &MusicDirector::fight_distance);
    c.field("rise_seconds", &MusicDirector::rise_seconds);
    c.field("fall_seconds", &MusicDirector::fall_seconds);
    c.field("intensity", &MusicDirector::intensity);
}

void MusicDirector::on_start() {
    // Started in the same frame, the two loops stay beat for beat together.
    for (AudioSource* s : {calm.get(), fight.get()})
        if (s) {
            s->loop = true;
            s->play();
        }
}

bool MusicDirector::predator_near() const {
    GameObject* player = const_cast<TagSearch&>(player_).first_active(engine().world);
    if (!player) return false;
    Vec3 at = player->transform().position();
    for (const char* tag : {"enemy", "lepord", "enemy2"})
        for (GameObject* p : engine().world.tagged(tag))
            if (p && p->active_in_hierarchy() && distance(p->transform().position(), at) < fight_distance) return true;
    return false;
}

void MusicDirector::on_update() {
    // Unscaled time lets the fade go on while game time is slowed or stopped.
    float dt = engine().time.unscaled_delta_time();
    float target = predator_near() ? 1.0f : 0.0f;
    float rate = target > intensity ? 1 / std::max(0.01f, rise_seconds) : 1 / std::max(0.01f, fall_seconds);
    // Clamped at the target so it cannot overshoot: rising over 1.5 seconds, a frame of 0.03 adds
    // 0.02.
    intensity = target > intensity ? std::min(target, intensity + rate * dt) : std::max(target, intensity - rate * dt);
    if (fight) fight->volume = intensity;
    // The calm loop drops to 0.55 in a full fight and stays audible under it.
    if (calm) calm->volume = 1 - 0.45f * intensity;
}
