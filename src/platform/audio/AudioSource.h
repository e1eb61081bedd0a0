#pragma once
// Plays sounds at its object: its own clip (looped or once) and one-shots over it. It keeps what
// plays and where in each sound it is; the audio system picks which of all the sources' sounds get
// one of the device's voices each frame, so headless runs keep the same state with no device.
// Content fields: "clip", "volume", "mute", "loop", "play_on_start", "pitch", "min_distance",
// "max_distance", "spatial", "bus", "priority"; "playing" reads whether the clip plays (setting it
// plays or stops); "heard_volume" reads the volume the clip is mixed at, buses and sliders included.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioBus.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/PlayingSound.h"

namespace wc {

class AudioSource : public Component {
    WC_CLASS(AudioSource)
    AudioClip clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool play_on_start = false;
    float pitch = 1;
    float min_distance = 1;   // metres within which a spatial sound is heard at full volume
    float max_distance = 60;  // metres beyond which it fades no further
    bool spatial = true;
    AudioBus bus = AudioBus::Effects;
    int priority = 0;  // when voices run short, higher priorities are heard first

    // Plays `clip` from its start (one of its takes, with its jitter).
    void play();
    void stop();
    // Plays a clip over whatever plays, at volume x volume_scale; stop() does not end it.
    void play_one_shot(const AudioClip& sound, float volume_scale = 1);
    bool is_playing() const { return playing_; }
    void set_playing(bool playing);            // play() or stop(), for scenarios and content
    float time() const { return main_.time; }  // seconds into `clip`
    int one_shots_playing() const { return int(one_shots_.size()); }
    // The volume the mixer uses: 0 when muted, otherwise the volume kept within 0..1.
    float effective_volume() const;
    float heard_volume() const;

    void on_start() override;
    void on_enable() override;
    // Switching a source or its object off silences it.
    void on_disable() override;
    // Moves playback on by `dt` real seconds; the audio system calls it.
    void advance(float dt);
    // Adds what this source plays now to `out`, at `bus_gain`, with its priority beside each voice.
    void voices(float bus_gain, std::vector<Voice>& out, std::vector<int>& priorities) const;

private:
    bool playing_ = false;
    PlayingSound main_;
    std::vector<PlayingSound> one_shots_;
};

}  // namespace wc
