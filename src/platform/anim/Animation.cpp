/*
 * Plays named clips on one object, keeping a playback state per clip in states_ and blending the
 * enabled ones into a pose. Calls by name go through state(), which first brings states_ up to
 * date with the clip fields. play and cross_fade only set flags, weights and fade rates; advance
 * then moves times and weights, and pose reads the result without changing it.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/graphics/MeshRenderer.h"

namespace wc {

WC_REGISTER(Animation, Component, "Animation") {
    c.field("clips", &Animation::clips);
    c.field("clip", &Animation::clip);
    c.field("play_automatically", &Animation::play_automatically);
    c.field("match_ground_speed", &Animation::match_ground_speed);
    c.method("cross_fade", &Animation::cross_fade);
    c.method("stop", static_cast<void (Animation::*)(const std::string&)>(&Animation::stop));
}

// Appends a state for each valid clip whose name has none yet, the default clip first. Existing
// states keep their time, weight and settings, and of two clips with one name the first wins.
// Appending may reallocate states_, so an AnimationState pointer from before a clip was added may
// dangle.
void Animation::sync_states() {
    auto ensure = [this](const AnimationClip& c) {
        if (!c.valid()) return;
        for (const AnimationState& s : states_)
            if (s.clip.name() == c.name()) return;
        AnimationState s;
        s.clip = c;
        s.wrap_mode = c.loop() ? WrapMode::Loop : WrapMode::Once;
        states_.push_back(s);
    };
    ensure(clip);
    for (const AnimationClip& c : clips) ensure(c);
}

AnimationState* Animation::state(const std::string& name) {
    sync_states();
    for (AnimationState& s : states_)
        if (s.clip.name() == name) return &s;
    return nullptr;
}

const AnimationState* Animation::state(const std::string& name) const { return const_cast<Animation*>(this)->state(name); }

void Animation::add_clip(const AnimationClip& c) {
    clips.push_back(c);
    sync_states();
}

// fade_target can stay as it is, because it is read only while fade_rate is above 0.
void Animation::halt(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
    s.fade_rate = 0;
}

bool Animation::play(const std::string& name, PlayMode mode) {
    AnimationState* target = state(name);
    if (!target) {
        engine().log.warning("Animation on \"" + game_object().name() + "\": no clip called \"" + name + "\"");
        return false;
    }
    for (AnimationState& s : states_)
        if (&s != target && (mode == PlayMode::StopAll || s.layer == target->layer)) halt(s);
    // A clip that is already playing keeps its time, so calling play every frame does not restart
    // it.
    if (!target->enabled) target->time = 0;
    target->enabled = true;
    target->weight = 1;
    target->fade_rate = 0;
    return true;
}

void Animation::cross_fade(const std::string& name, float fade_length, PlayMode mode) {
    AnimationState* target = state(name);
    if (!target) {
        engine().log.warning("Animation on \"" + game_object().name() + "\": no clip called \"" + name + "\"");
        return;
    }
    // An instant fade is a plain play, which also keeps zero out of the divisions below.
    if (fade_length <= 0) {
        play(name, mode);
        return;
    }
    for (AnimationState& s : states_) {
        if (&s == target || !s.enabled || (mode == PlayMode::StopSameLayer && s.layer != target->layer)) continue;
        s.fade_target = 0;
        // The rate is for a full weight: a fade_length of 0.5 gives 2 per second, so a state at
        // weight 0.5 is gone after 0.25 s.
        s.fade_rate = 1.0f / fade_length;
    }
    // A target still fading out keeps its time and weight and rises again from there, without a
    // jump.
    if (!target->enabled) {
        target->time = 0;
        target->weight = 0;
        target->enabled = true;
    }
    target->fade_target = 1;
    target->fade_rate = 1.0f / fade_length;
}

void Animation::stop(const std::string& name) {
    if (AnimationState* s = state(name)) halt(*s);
}

void Animation::stop() {
    for (AnimationState& s : states_) halt(s);
}

bool Animation::is_playing(const std::string& name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

bool Animation::is_playing() const {
    for (const AnimationState& s : states_)
        if (s.enabled) return true;
    return false;
}

void Animation::on_start() {
    sync_states();
    if (play_automatically && clip.valid()) play(clip.name());
}

void Animation::on_enable() {
    if (auto* s = engine().system<AnimationSystem>()) s->clip_players.add(this);
}

void Animation::on_disable() {
    // Movement made while disabled must not count as one huge stride on the next step.
    measured_ = false;
    if (auto* s = engine().system<AnimationSystem>()) s->clip_players.remove(this);
}

void Animation::measure_ground_speed(float dt) {
    Vec3 now = transform().position();
    // The first sample only records the position. A step without time drops the measurement, so
    // the next real step starts afresh.
    if (!measured_ || dt <= 0) {
        measured_ = dt > 0;
        last_position_ = now;
        return;
    }
    Vec3 moved = now - last_position_;
    last_position_ = now;
    // Longer legs cover more ground in a stride; a jump of the whole world (a shift) is no stride.
    float legs = std::abs(transform().lossy_scale().y);
    if (MeshRenderer* renderer = renderer_.get(*this)) legs *= renderer->body.leg_length;
    float speed = std::min(glm::length(Vec2(moved.x, moved.z)) / dt, 20.0f) / std::max(legs, 0.05f);
    // Smooths the speed: a dt of 0.02 closes a fifth of the gap, and from 0.1 s upwards the new
    // speed is taken whole.
    ground_speed_ += (speed - ground_speed_) * std::min(1.0f, dt * 10);
}

void Animation::advance(float dt) {
    if (match_ground_speed) measure_ground_speed(dt);
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        float pace = 1;
        if (match_ground_speed && s.wrap_mode == WrapMode::Loop && s.clip.root_speed() > 0)
            pace = std::clamp(ground_speed_ / s.clip.root_speed(), 0.3f, 2.5f);
        s.time += dt * s.speed * pace;
        float length = s.clip.length();
        if (s.time >= length) {
            if (s.wrap_mode == WrapMode::Loop) {
                // The overshoot is kept so loops stay even: 0.52 s into a 0.5 s clip becomes 0.02.
                s.time = length > 0 ? std::fmod(s.time, length) : 0;
            } else if (s.clip.hold()) {
                // A held clip stays enabled at its end, so is_playing remains true and pose goes
                // on sampling its last phase.
                s.time = length;
            } else {
                halt(s);
                continue;
            }
        }
        if (s.fade_rate > 0) {
            s.weight = move_towards(s.weight, s.fade_target, s.fade_rate * dt);
            if (s.weight == s.fade_target) {
                s.fade_rate = 0;
                if (s.fade_target == 0) halt(s);
            }
        }
    }
}

Pose Animation::pose() const {
    // Later layers over earlier ones; within a layer the heavier clip wins the blend.
    std::vector<const AnimationState*> playing;
    for (const AnimationState& s : states_)
        if (s.enabled && s.weight > 0) playing.push_back(&s);
    std::stable_sort(playing.begin(), playing.end(), [](auto* a, auto* b) { return a->layer < b->layer; });
    Pose out;
    float total = 0;
    for (size_t i = 0; i < playing.size(); ++i) {
        const AnimationState& s = *playing[i];
        if (i > 0 && playing[i - 1]->layer != s.layer) total = 0;
        total += s.weight;
        // A running average: weights 1 and 0.5 in one layer give shares of 1 and then 0.5 / 1.5 =
        // 0.33. The total restarts with each layer, so a layer's first clip has share 1.
        out = Pose::blend(out, s.clip.sample(clamp01(s.normalized_time())), s.weight / total);
    }
    return out;
}

}  // namespace wc
