/*
 * Keeps the playback state of one object's sounds: a main sound and any one-shots over it. play()
 * and play_one_shot() begin a PlayingSound, advance() moves their times on and drops what has
 * ended, and voices() turns what is left into voices for the mixer. Enabling and disabling add the
 * source to the audio system's set and take it out.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace wc {

WC_REGISTER(AudioSource, Component, "AudioSource") {
    c.field("clip", &AudioSource::clip);
    c.field("volume", &AudioSource::volume);
    c.field("mute", &AudioSource::mute);
    c.field("loop", &AudioSource::loop);
    c.field("play_on_start", &AudioSource::play_on_start);
    c.field("pitch", &AudioSource::pitch);
    c.field("min_distance", &AudioSource::min_distance);
    c.field("max_distance", &AudioSource::max_distance);
    c.field("spatial", &AudioSource::spatial);
    c.field("bus", &AudioSource::bus);
    c.field("priority", &AudioSource::priority);
    c.property("playing", &AudioSource::is_playing, &AudioSource::set_playing);
    c.readonly("heard_volume", &AudioSource::heard_volume);
    c.method("play", &AudioSource::play);
    c.method("stop", &AudioSource::stop);
}

namespace {

PlayingSound start(Engine& engine, const AudioClip& sound, float volume_scale) {
    AudioSystem* audio = engine.system<AudioSystem>();
    // The system gives the sound an id, a take and jitter. Without one, the plain sound below
    // still keeps time, with take 0 and no jitter.
    if (audio) return audio->start(sound, volume_scale);
    PlayingSound p;
    p.clip = sound;
    p.gain = volume_scale;
    return p;
}

}  // namespace

void AudioSource::play() {
    // An invalid clip changes nothing: what already plays goes on.
    if (!clip.valid()) return;
    playing_ = true;
    main_ = start(engine(), clip, 1);
}

void AudioSource::set_playing(bool playing) {
    if (playing) play();
    else stop();
}

void AudioSource::stop() {
    playing_ = false;
    main_.time = 0;
}

void AudioSource::play_one_shot(const AudioClip& sound, float volume_scale) {
    if (sound.valid()) one_shots_.push_back(start(engine(), sound, volume_scale));
}

float AudioSource::effective_volume() const { return mute ? 0.0f : clamp01(volume); }

float AudioSource::heard_volume() const {
    const AudioSystem* audio = engine().system<AudioSystem>();
    return effective_volume() * (audio ? audio->bus_gain(bus) : 1.0f);
}

void AudioSource::on_start() {
    if (play_on_start) play();
}

void AudioSource::on_enable() {
    if (auto* s = engine().system<AudioSystem>()) s->sources.add(this);
}

void AudioSource::on_disable() {
    stop();
    // stop() ends only the main sound, so the one-shots are cleared here.
    one_shots_.clear();
    if (auto* s = engine().system<AudioSystem>()) s->sources.remove(this);
}

void AudioSource::advance(float dt) {
    float step = dt * std::max(0.0f, pitch);
    if (playing_) {
        // The source's pitch and the sound's jitter both speed up its clock: 0.1 s at pitch 2 and
        // jitter 1.05 moves it 0.21 s, in step with the device.
        main_.time += step * main_.pitch;
        float length = main_.clip.length(main_.take);
        if (main_.time >= length) {
            // The overshoot is carried into the next round: 2.1 s into a 2 s clip becomes 0.1. An
            // empty clip stops instead, as fmod by zero gives no number.
            if (loop && length > 0) main_.time = std::fmod(main_.time, length);
            else stop();
        }
    }
    for (PlayingSound& s : one_shots_) s.time += step * s.pitch;
    one_shots_.erase(
        std::remove_if(one_shots_.begin(), one_shots_.end(), [](const PlayingSound& s) { return s.finished(); }),
        one_shots_.end());
}

void AudioSource::voices(float bus_gain, std::vector<Voice>& out, std::vector<int>& priorities) const {
    float gain = effective_volume() * bus_gain;
    // A silent source asks for no voice, yet advance() still moves its sounds on, so they come
    // back at the right place when unmuted.
    if (gain <= 0) return;
    auto add = [&](const PlayingSound& p, bool looping) {
        Voice v = p.voice(gain, std::max(0.0f, pitch), looping);
        v.spatial = spatial;
        v.position = transform().position();
        v.min_distance = min_distance;
        v.max_distance = max_distance;
        out.push_back(std::move(v));
        // Pushed together with the voice: the two lists are matched by index.
        priorities.push_back(priority);
    };
    if (playing_) add(main_, loop);
    for (const PlayingSound& s : one_shots_) add(s, false);
}

}  // namespace wc
