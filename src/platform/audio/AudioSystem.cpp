/*
 * Drives playback and chooses what is heard. The constructor reads sounds.json into the shared
 * sound library and the bus settings. Each advance() first moves the sources and the loose sounds
 * on; with a device open it then gathers their voices, ranks them by priority and loudness, lowers
 * the master gain if the sum is too loud, and passes the chosen ones to the device.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"

namespace wc {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    random_.seed(engine.config().seed);
    const std::string& dir = engine.config().content_dir;
    std::string path = dir + "/sounds.json", error;
    // A missing file is no error, and a bad one is only logged: the system still comes up, with
    // defaults for what was not read.
    if (!dir.empty() && std::filesystem::exists(path) && !read_settings(path, error)) engine.log.error(error);
}

bool AudioSystem::read_settings(const std::string& path, std::string& error) {
    Json j;
    if (!read_json_file(path, j, error, "sound library") || !SoundLibrary::global().load(j, path, error)) return false;
    if (!j.contains("buses")) return true;
    if (!j["buses"].is_object()) {
        error = path + ": /buses: expected {\"effects\": {\"level\", \"volume\"}, ...}";
        return false;
    }
    for (auto it = j["buses"].begin(); it != j["buses"].end(); ++it) {
        AudioBus bus;
        const Json& b = it.value();
        std::string where = path + ": /buses/" + it.key();
        if (!parse_audio_bus(it.key(), bus)) {
            error = where + ": no such bus (there are effects, ambience, music and ui)";
            return false;
        }
        if (!b.is_object() || (b.contains("level") && !b["level"].is_number()) ||
            (b.contains("volume") && !b["volume"].is_string())) {
            error = where + ": expected {\"level\": number, \"volume\": the stored volume's key}";
            return false;
        }
        // Each bus is stored as soon as it is read, so an error in a later one leaves the earlier
        // ones set.
        BusSettings& s = buses[int(bus)];
        s.level = std::clamp(b.value("level", 1.0f), 0.0f, 1.0f);
        s.volume_key = b.value("volume", std::string());
    }
    return true;
}

bool AudioSystem::open_output(std::string& error) {
    if (!device_.open(max_voices, error)) return false;
    SoundLibrary::global().warm();
    return true;
}

bool AudioSystem::open_capture(int rate, std::string& error) {
    if (!device_.open_loopback(max_voices, rate, error)) return false;
    SoundLibrary::global().warm();
    return true;
}

float AudioSystem::bus_gain(AudioBus bus) const {
    const BusSettings& s = buses[int(bus)];
    // A bus with no key plays at its level alone. With level 0.5 and a stored volume of 0.8 the
    // gain is 0.4.
    float volume = s.volume_key.empty() ? 1.0f : clamp01(engine_.prefs.get_float(s.volume_key));
    return s.level * volume;
}

PlayingSound AudioSystem::start(const AudioClip& clip, float volume_scale) {
    PlayingSound p;
    p.clip = clip;
    // Ids count up from 1, so each start is a new voice to the device, even for the same clip; 0
    // stays with sounds begun without this system.
    p.id = ++last_voice_id_;
    const SoundDesc& d = clip.desc();
    p.take = d.variants > 1 ? random_.range(0, d.variants) : 0;
    // A jitter of 0.1 gives a pitch between 0.9 and 1.1; the volume below strays in the same way.
    p.pitch = 1 + d.pitch_jitter * random_.range(-1.0f, 1.0f);
    p.gain = volume_scale * (1 + d.volume_jitter * random_.range(-1.0f, 1.0f));
    return p;
}

void AudioSystem::play_loose(const AudioClip& clip, AudioBus bus, float volume) {
    if (clip.valid()) loose_.emplace_back(start(clip, volume), bus);
}

void AudioSystem::advance(float) {
    // The engine's unscaled time is used in place of the argument, so a slowed or frozen game does
    // not slow its sounds.
    float dt = engine_.time.unscaled_delta_time();
    for (const Ref<AudioSource>& s : sources.snapshot())
        if (s) s->advance(dt);
    for (auto& [sound, bus] : loose_) sound.time += dt * sound.pitch;
    loose_.erase(std::remove_if(loose_.begin(), loose_.end(), [](const auto& l) { return l.first.finished(); }),
                 loose_.end());
    // The times above have already moved, so a run without a device keeps the same playback state.
    if (!device_.is_open()) return;

    const GameObject* listener = engine_.world.find_with_tag("MainCamera");
    Vec3 ear = listener ? listener->transform().position() : Vec3(0);
    if (listener) device_.set_listener(ear, listener->transform().forward(), listener->transform().up());
    else device_.set_listener(ear, kForward, kUp);

    // voices_, priorities_ and loudness share one index; whatever adds a voice must add its
    // priority too.
    voices_.clear();
    priorities_.clear();
    for (const Ref<AudioSource>& s : sources.snapshot())
        if (s) s->voices(bus_gain(s->bus), voices_, priorities_);
    for (const auto& [sound, bus] : loose_) {
        voices_.push_back(sound.voice(bus_gain(bus), 1, false));
        voices_.back().spatial = false;
        // Above a source's default priority of 0, so a loose sound wins over ordinary ones when
        // voices run short.
        priorities_.push_back(1);
    }
    // How loud each would arrive, as the device's inverse-distance fade has it.
    std::vector<float> loudness(voices_.size());
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        float fade = 1;
        if (v.spatial) {
            // At 4 metres with a min_distance of 1 the fade is 0.25, so a gain of 0.5 and a peak
            // of 0.8 arrive at 0.1. The 0.01 below keeps the division from zero.
            float d = std::clamp(distance(v.position, ear), v.min_distance, std::max(v.min_distance, v.max_distance));
            fade = v.min_distance / std::max(0.01f, d);
        }
        loudness[i] = v.gain * fade * v.peak;
    }
    order_.resize(voices_.size());
    std::iota(order_.begin(), order_.end(), size_t(0));
    // Indexes are sorted, not the voices. The sort is stable, so equals keep the order they were
    // gathered in and do not swap places from frame to frame.
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        if (priorities_[a] != priorities_[b]) return priorities_[a] > priorities_[b];
        return loudness[a] > loudness[b];
    });
    heard_.clear();
    float total = 0;
    for (size_t i : order_) {
        if (int(heard_.size()) >= max_voices) break;
        // Passed over without ending the loop, since a lower priority further on may still be
        // audible; silent voices use up no place.
        if (loudness[i] <= 1e-4f) continue;
        heard_.push_back(voices_[i]);
        total += loudness[i];
    }
    // Voices in step could reach the sum of their peaks: keep that under full scale, at once when it grows,
    // slowly when it shrinks, so a fight does not pump.
    float fit = total > 0.95f ? 0.95f / total : 1.0f;
    // A total of 1.9 halves the mix at once. On the way back, a frame of 1/60 s closes 2.5 % of
    // the gap: from 0.5 towards 1 it goes to 0.5125. The min() keeps a long frame from
    // overshooting.
    master_gain_ = fit < master_gain_ ? fit : master_gain_ + (fit - master_gain_) * std::min(1.0f, dt * 1.5f);
    // Set before play(), so new voices start under the lowered gain.
    device_.set_master_gain(master_gain_);
    device_.play(heard_);
}

}  // namespace wc
