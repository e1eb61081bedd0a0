/*
 * Keeps the playback position of one main clip and a list of overlapping one-shots, and renders
 * them on request. Enabling the component enters it in the audio system's set, which is how it
 * gets its advance and mix calls. Only advance moves the positions; mix reads them, so mixing
 * twice without an advance gives the same sound.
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
    c.field("spatial", &AudioSource::spatial);
    c.property("playing", &AudioSource::is_playing, &AudioSource::set_playing);
    c.method("play", &AudioSource::play);
    c.method("stop", &AudioSource::stop);
}

// Restarts from 0 even when already playing. Without a valid clip nothing changes, so a sound in
// progress is not stopped.
void AudioSource::play() {
    if (!clip.valid()) return;
    playing_ = true;
    time_ = 0;
}

void AudioSource::set_playing(bool playing) {
    if (playing) play();
    else stop();
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0;
}

void AudioSource::play_one_shot(const AudioClip& sound, float volume_scale) {
    if (sound.valid()) one_shots_.push_back({sound, volume_scale, 0});
}

float AudioSource::effective_volume() const { return mute ? 0.0f : clamp01(volume); }

void AudioSource::on_start() {
    if (play_on_start) play();
}

void AudioSource::on_enable() {
    if (auto* s = engine().system<AudioSystem>()) s->sources.add(this);
}

// stop() leaves one-shots alone, so they are cleared separately here.
void AudioSource::on_disable() {
    stop();
    one_shots_.clear();
    if (auto* s = engine().system<AudioSystem>()) s->sources.remove(this);
}

void AudioSource::advance(float dt) {
    // A negative pitch counts as 0: the sound holds its place rather than running backwards.
    float step = dt * std::max(0.0f, pitch);
    if (playing_) {
        time_ += step;
        if (time_ >= clip.length()) {
            // Keeps the overshoot so loops stay in time: 0.53 s into a 0.5 s clip becomes 0.03 s.
            if (loop && clip.length() > 0) time_ = std::fmod(time_, clip.length());
            else stop();
        }
    }
    for (OneShot& s : one_shots_) s.time += step;
    one_shots_.erase(std::remove_if(one_shots_.begin(), one_shots_.end(),
                                    [](const OneShot& s) { return s.time >= s.clip.length(); }),
                     one_shots_.end());
}

// Adds to what `out` already holds, so the caller must clear the buffer before the first source.
void AudioSource::mix(float* out, int frames, int rate, float gain) const {
    float v = effective_volume() * gain;
    if (v <= 0) return;
    float step = std::max(0.0f, pitch) / float(rate);
    for (int i = 0; i < frames; ++i) {
        float sum = 0;
        if (playing_) {
            float t = time_ + step * float(i);
            // Wraps inside the block as well, since a loop may end partway through it.
            if (loop && clip.length() > 0) t = std::fmod(t, clip.length());
            sum += clip.sample_at(t);
        }
        for (const OneShot& s : one_shots_) sum += s.clip.sample_at(s.time + step * float(i)) * s.volume_scale;
        out[i] += sum * v;
    }
}

}  // namespace wc
