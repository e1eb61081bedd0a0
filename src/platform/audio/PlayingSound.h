#pragma once
// One playing of a clip: which take, how far in, and the jitter it was given when it started.
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace wc {

struct PlayingSound {
    AudioClip clip;
    int take = 0;
    float time = 0;   // seconds into the take
    float gain = 1;   // volume jitter (and a one-shot's scale)
    float pitch = 1;  // pitch jitter
    uint64_t id = 0;  // the device's name for it

    bool finished() const { return time >= clip.length(take); }
    // A voice of it at `gain_now` x its own gain; placed by the caller.
    Voice voice(float gain_now, float pitch_now, bool loop) const {
        Voice v;
        v.id = id;
        v.samples = clip.samples(take);
        v.peak = clip.peak(take);
        v.offset = time;
        v.gain = gain_now * gain;
        v.pitch = pitch_now * pitch;
        v.loop = loop;
        return v;
    }
};

}  // namespace wc
