#pragma once
// A sound described in content and rendered at load, so the repository holds no recorded audio.
// A sound is a sum of layers; each layer is one oscillator with its envelope and filters:
//   {"wave": "sine"|"triangle"|"square"|"saw"|"noise", "tone": Hz, "sweep": Hz per second,
//    "noise": 0..1 share of noise mixed in, "delay": s, "length": s, "attack": s, "decay": s (the
//    time an exponential fall takes to drop to a third), "release": s, "volume": 0..1,
//    "lowpass": Hz, "highpass": Hz, "vibrato": [semitones, Hz], "tremolo": [depth 0..1, Hz],
//    "partials": [[ratio, level], ...] (sine overtones)}
// A sound is either one layer's keys, or {"layers": [...]} with, for either form, "variants" (how
// many slightly different takes are rendered), "spread" (how far a take's pitch and length stray,
// 0..0.5), "pitch_jitter" and "volume_jitter" (random change at each play, 0..0.5), and "loop"
// (seconds: an ambience loop, its tail folded onto its start). A layer may "repeat": [count, every].
// Music is a list of note sequences played on instruments (layers without tone or delay):
//   {"tempo": beats per minute, "beats": loop length, "parts": [{"instrument": NAME, "volume": v,
//    "notes": "C4/1 E4+G4/2 -/1 ..."}]}
// A note is a pitch (A0..C8, # or b), several joined with +, or - for a rest, then / and its
// length in beats; | marks bars and is skipped. The loop's tail past its end is folded onto its
// start, so the loop plays on without a seam.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wc {

struct SoundLayer {
    enum class Wave { Sine, Triangle, Square, Saw, Noise };
    Wave wave = Wave::Sine;
    float tone = 440;
    float sweep = 0;
    float noise = 0;
    float delay = 0;
    float length = 0.5f;
    float attack = 0.01f;
    float decay = 0;  // 0: no fall
    float release = 0.1f;
    float volume = 1;
    float lowpass = 0;   // 0: open
    float highpass = 0;  // 0: open
    float vibrato_semitones = 0, vibrato_rate = 0;
    float tremolo_depth = 0, tremolo_rate = 0;
    std::vector<std::pair<float, float>> partials;  // overtones of a sine layer
    bool fixed_tone = false;                        // an instrument that keeps its tone whatever note it plays (drums)
};

struct SoundDesc {
    static constexpr int kSampleRate = 22050;

    std::vector<SoundLayer> layers;
    int variants = 1;
    float spread = 0.06f;
    float pitch_jitter = 0;
    float volume_jitter = 0;
    float loop_length = 0;  // music: the loop's length in seconds; 0 for a sound

    // How many samples take `variant` has, without rendering it.
    size_t frames(int variant) const;
    // Mono samples in -1..1 of take `variant` (0..variants-1): the same every run.
    std::vector<float> render(int variant) const;

    // A sound: one layer's keys or {"layers": [...]}; false with a message naming the key.
    static bool parse_sound(const nlohmann::json& j, SoundDesc& out, std::string& error);
    // A loop of note sequences on the named instruments.
    static bool parse_music(const nlohmann::json& j, const std::map<std::string, SoundLayer>& instruments, SoundDesc& out,
                            std::string& error);
    static bool parse_layer(const nlohmann::json& j, SoundLayer& out, std::string& error);
    // "C4" -> 261.6; false when `name` is no note.
    static bool note_frequency(const std::string& name, float& hz);
};

}  // namespace wc
