#pragma once
// Plays sounds at its object. Headless runs keep what is playing and where in the clip it is;
// the window's front end mixes it through AudioSystem::mix.
// Content fields: "clip", "volume", "mute", "loop", "play_on_start", "pitch", "min_distance", "spatial";
// "playing" reads whether the clip plays (setting it plays or stops).
#include <vector>

#include "platform/audio/AudioClip.h"

namespace wc {

class AudioSource : public Component {
    WC_CLASS(AudioSource)
    AudioClip clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool play_on_start = false;
    float pitch = 1;
    float min_distance = 1;  // metres within which a spatial sound is heard at full volume
    bool spatial = true;

    // Plays `clip` from its start.
    void play();
    void stop();
    // Plays a clip over whatever plays, at volume x volume_scale; stop() does not end it.
    void play_one_shot(const AudioClip& sound, float volume_scale = 1);
    bool is_playing() const { return playing_; }
    void set_playing(bool playing);  // play() or stop(), for scenarios and content
    float time() const { return time_; }  // seconds into `clip`
    int one_shots_playing() const { return int(one_shots_.size()); }
    // The volume the mixer uses: 0 when muted, otherwise the volume kept within 0..1.
    float effective_volume() const;

    void on_start() override;
    void on_enable() override;
    // Switching a source or its object off silences it.
    void on_disable() override;
    // Moves playback on by `dt` real seconds; the audio system calls it.
    void advance(float dt);
    // Adds this source's sound over [time, time + frames / rate) to `out` (mono, scaled by `gain`).
    void mix(float* out, int frames, int rate, float gain) const;

private:
    struct OneShot {
        AudioClip clip;
        float volume_scale;
        float time;
    };
    bool playing_ = false;
    float time_ = 0;
    std::vector<OneShot> one_shots_;
};

}  // namespace wc
