#pragma once
// The sound output through OpenAL: the desktop's OpenAL Soft mixes on its own thread, the browser's
// OpenAL through Web Audio. The engine hands it the voices to be heard each frame; the device places
// them around the listener, fades them with distance and mixes them. A loopback device (OpenAL Soft
// only) mixes nothing by itself: render() makes the next samples on demand, for captures and tests.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace wc {

struct Voice {
    uint64_t id = 0;             // the same for one playing of a sound, frame after frame
    AudioClip::Samples samples;  // mono at AudioClip::kSampleRate
    float offset = 0;            // seconds into the samples where a voice new to the device starts
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = true;
    Vec3 position{0};
    float min_distance = 1;   // heard at full gain within this
    float max_distance = 60;  // no quieter beyond this
    float peak = 1;           // the samples' loudest, as a magnitude
};

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The default sound card; false with the reason when there is none.
    bool open(int voices, std::string& error);
    // An offline mixer of stereo float frames at `rate`.
    bool open_loopback(int voices, int rate, std::string& error);
    bool is_open() const { return context_ != nullptr; }
    int rate() const { return rate_; }
    // Loopback only: the next `frames` stereo frames (left, right interleaved).
    void render(float* out, int frames);

    void set_listener(Vec3 position, Vec3 forward, Vec3 up);
    void set_master_gain(float gain);
    // Plays exactly `voices` (at most the voice count given to open): ids new to the device start at
    // their offset, known ones take the new gain, pitch and place, and the others stop.
    void play(const std::vector<Voice>& voices);
    int voices_playing() const { return int(playing_.size()); }

private:
    bool start(void* device, const int* attributes, int voices, std::string& error);
    unsigned buffer_for(const AudioClip::Samples& samples);
    void close();

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    int rate_ = 0;
    std::vector<unsigned> free_;
    std::map<uint64_t, unsigned> playing_;  // voice id -> AL source
    std::set<uint64_t> finished_;           // played to their end here: never started again
    struct Buffer {
        AudioClip::Samples samples;  // kept alive while the device holds its copy
        unsigned id;
    };
    std::map<const std::vector<float>*, Buffer> buffers_;
    void (*render_samples_)(void*, void*, int) = nullptr;
};

}  // namespace wc
