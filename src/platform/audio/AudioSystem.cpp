/*
 * Moves the registered sources on by unscaled time and sums them into one mono buffer.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace wc {

void AudioSystem::advance(float) {
    float dt = engine_.time.unscaled_delta_time();
    // Works on a snapshot, checking each reference before use.
    for (const Ref<AudioSource>& s : sources.snapshot())
        if (s) s->advance(dt);
}

void AudioSystem::mix(float* out, int frames, int rate) const {
    std::fill(out, out + frames, 0.0f);
    const GameObject* listener = engine_.world.find_with_tag("MainCamera");
    Vec3 ear = listener ? listener->transform().position() : Vec3(0);
    for (const Ref<AudioSource>& s : sources.snapshot()) {
        if (!s) continue;
        float gain = master_volume;
        if (s->spatial) {
            float d = distance(s->transform().position(), ear);
            // Gain falls as the inverse of distance: with min_distance 2, a source 8 away plays at
            // a quarter.
            if (d > s->min_distance) gain *= s->min_distance / d;
        }
        s->mix(out, frames, rate, gain);
    }
    // Summed sources can exceed full scale, so the total is clipped last.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace wc
