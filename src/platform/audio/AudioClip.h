#pragma once
// A sound made at load from a short description, so the repository holds no sound files:
//   {"name": "roar", "tone": 110, "sweep": -40, "noise": 0.4, "length": 1.2, "attack": 0.05,
//    "release": 0.6, "volume": 0.9}
// tone: pitch in Hz (0 for none); sweep: pitch change in Hz per second; noise: 0..1 share of noise;
// attack and release: seconds of fade in and out. A bare string names one of the presets below.
// Copies share their samples, which are made on first use.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Registry.h"

namespace wc {

class AudioClip {
public:
    static constexpr int kSampleRate = 22050;

    struct Voice {
        float tone = 440;
        float sweep = 0;
        float noise = 0;
        float length = 0.5f;
        float attack = 0.01f;
        float release = 0.1f;
        float volume = 1;
    };

    AudioClip() = default;
    AudioClip(std::string name, const Voice& voice) : name_(std::move(name)), voice_(voice) {}

    const std::string& name() const { return name_; }
    float length() const { return voice_.length; }
    bool valid() const { return !name_.empty(); }
    const Voice& voice() const { return voice_; }
    // Mono samples in -1..1 at kSampleRate.
    const std::vector<float>& samples() const;
    float sample_at(float seconds) const;  // 0 outside the clip

    // Presets: click, coin, purchase, letter, hit, bite, roar, growl, water, music, ambience.
    static bool preset(const std::string& name, AudioClip& out);
    static bool from_json(const Json& j, AudioClip& out, std::string& error);

private:
    std::string name_;
    Voice voice_;
    mutable std::shared_ptr<std::vector<float>> samples_;
};

template <>
struct FieldCodec<AudioClip> {
    static constexpr bool is_reference = false;
    static const char* type_name() { return "sound"; }
    static bool read(const Json& j, AudioClip& out, RefResolver&, std::string& error) { return AudioClip::from_json(j, out, error); }
    static Json write(const AudioClip& c) { return c.valid() ? Json(c.name()) : Json(nullptr); }
    static void remap(AudioClip&, const RemapFn&) {}
    static Object* target(const AudioClip&, long) { return nullptr; }
    static constexpr bool has_references() { return false; }
};

}  // namespace wc
