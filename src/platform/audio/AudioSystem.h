#pragma once
// Moves every active, enabled audio source on in real time (sounds play on while the game is
// frozen at time scale 0) and, once a device is open, hands it the voices to be heard: each
// source's sounds at its place, through its bus. When more sounds play than the device has voices
// for, the higher priorities and then the louder ones are heard; the others play on unheard and
// come back where they are if a voice frees up. When the heard voices could add up past full scale
// (a pack of wolves at once), the whole mix comes down to fit and eases back after. The device mixes
// on its own thread.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioBus.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/PlayingSound.h"
#include "platform/core/ActiveSet.h"
#include "platform/core/Random.h"
#include "platform/core/System.h"

namespace wc {

class AudioSource;
class Engine;

class AudioSystem : public System {
public:
    // Reads the sound library and the buses from the content folder's sounds.json, if there is one.
    explicit AudioSystem(Engine& engine);
    void advance(float dt) override;
    void scene_unloading() override { scene_ready_ = false; }
    void scene_loaded() override { scene_ready_ = true; }
    // False while a scene's objects are being taken down or built, so its panels make no sound then.
    bool scene_ready() const { return scene_ready_; }

    // The sound card, or an offline mixer for captures; false with the reason.
    bool open_output(std::string& error);
    bool open_capture(int rate, std::string& error);
    bool has_device() const { return device_.is_open(); }
    int device_rate() const { return device_.rate(); }
    // Offline mixer only: the next `frames` stereo frames of what plays.
    void render(float* out, int frames) { device_.render(out, frames); }
    int voices_heard() const { return device_.voices_playing(); }

    // A bus's gain now: its level in the mix times the player's volume it follows.
    float bus_gain(AudioBus bus) const;
    // Per-bus mix levels and the store keys of the volumes they follow.
    struct BusSettings {
        float level = 1;
        std::string volume_key;  // empty: the bus follows no volume
    };
    BusSettings buses[kAudioBusCount];
    int max_voices = 24;

    ActiveSet<AudioSource> sources;  // kept by the sources' enable and disable hooks

    // A new playing of `clip`: a take of it, a little higher or lower, louder or softer each time.
    PlayingSound start(const AudioClip& clip, float volume_scale);
    // A sound that belongs to no object, heard unplaced through `bus` to its end: a tap on a button
    // that closes its own panel.
    void play_loose(const AudioClip& clip, AudioBus bus, float volume = 1);
    int loose_playing() const { return int(loose_.size()); }

private:
    bool read_settings(const std::string& path, std::string& error);
    Engine& engine_;
    AudioDevice device_;
    uint64_t last_voice_id_ = 0;
    std::vector<std::pair<PlayingSound, AudioBus>> loose_;
    Random random_;  // its own, so sounds never change the game's random numbers
    std::vector<Voice> voices_;
    std::vector<int> priorities_;
    std::vector<size_t> order_;
    std::vector<Voice> heard_;
    float master_gain_ = 1;
    bool scene_ready_ = false;
};

}  // namespace wc
