/*
 * Turns a few voice parameters into mono samples, mixing a sine tone with noise under a fade in
 * and a fade out. A clip comes from a preset name or a JSON object, and at that point it holds
 * only its parameters. The first call that needs sound data synthesises the whole buffer and keeps
 * it, and later reads index into that buffer.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wc {

namespace {

struct Preset {
    const char* name;
    // The preset rows fill this by position, so reordering the fields of Voice would silently
    // change every preset.
    AudioClip::Voice voice;
};

// tone, sweep, noise, length, attack, release, volume
const Preset kPresets[] = {
    {"click", {900, -2000, 0.1f, 0.06f, 0.002f, 0.04f, 0.6f}},
    {"coin", {1300, 900, 0, 0.25f, 0.005f, 0.15f, 0.6f}},
    {"purchase", {700, 1200, 0, 0.5f, 0.01f, 0.3f, 0.7f}},
    {"letter", {1800, 0, 0.3f, 0.03f, 0.001f, 0.02f, 0.4f}},
    {"hit", {160, -200, 0.6f, 0.2f, 0.002f, 0.15f, 0.9f}},
    {"bite", {240, -400, 0.5f, 0.25f, 0.005f, 0.15f, 0.9f}},
    {"roar", {110, -40, 0.45f, 1.2f, 0.08f, 0.6f, 1}},
    {"growl", {80, 10, 0.55f, 0.9f, 0.1f, 0.4f, 0.9f}},
    {"water", {0, 0, 1, 1.0f, 0.1f, 0.3f, 0.4f}},
    {"music", {220, 0, 0, 8.0f, 0.5f, 0.5f, 0.5f}},
    {"ambience", {0, 0, 1, 6.0f, 1.0f, 1.0f, 0.25f}},
};

// A missing key succeeds and leaves `out` at the default it came with; only a value of the wrong
// type fails.
bool read_number(const Json& j, const char* key, float& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) {
        error = std::string("\"") + key + "\": expected a number";
        return false;
    }
    out = j[key].get<float>();
    return true;
}

}  // namespace

// Const, yet it fills the cache on first use. A clip copied after that shares the buffer, while
// one copied before it builds its own.
const std::vector<float>& AudioClip::samples() const {
    if (!samples_) {
        // A length of 0.5 s gives 11025 samples.
        int count = std::max(0, int(voice_.length * kSampleRate));
        auto data = std::make_shared<std::vector<float>>(size_t(count));
        uint32_t noise = 22222;  // a fixed seed: every run makes the same sound
        double phase = 0;
        for (int i = 0; i < count; ++i) {
            float t = float(i) / kSampleRate;
            // The pitch at time t, held at 0 when a falling sweep would take it negative. For
            // "coin" it climbs from 1300 Hz towards 1300 + 900 * 0.25 = 1525 Hz.
            float pitch = std::max(0.0f, voice_.tone + voice_.sweep * t);
            // Phase is summed in cycles, sample by sample; using the current pitch times t instead
            // would make the sweep run at twice its rate.
            phase += pitch / kSampleRate;
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits divided by 2^23 give 0 up to just under 2, shifted here to -1..1.
            float white = float(noise >> 8) / float(1 << 23) - 1.0f;
            float tone = voice_.tone > 0 ? float(std::sin(phase * 6.283185307179586)) : 0.0f;
            float mixed = tone * (1 - voice_.noise) + white * voice_.noise;
            float in = voice_.attack > 0 ? std::min(1.0f, t / voice_.attack) : 1.0f;
            float out = voice_.release > 0 ? std::min(1.0f, (voice_.length - t) / voice_.release) : 1.0f;
            (*data)[size_t(i)] = mixed * in * std::max(0.0f, out) * voice_.volume;
        }
        samples_ = std::move(data);
    }
    return *samples_;
}

float AudioClip::sample_at(float seconds) const {
    const std::vector<float>& s = samples();
    // Takes the stored sample without interpolating between neighbours.
    long i = long(seconds * kSampleRate);
    return i >= 0 && size_t(i) < s.size() ? s[size_t(i)] : 0.0f;
}

bool AudioClip::preset(const std::string& name, AudioClip& out) {
    for (const Preset& p : kPresets)
        if (name == p.name) {
            out = AudioClip(name, p.voice);
            return true;
        }
    return false;
}

// Null yields an empty clip and counts as success. On failure `out` keeps its old value.
bool AudioClip::from_json(const Json& j, AudioClip& out, std::string& error) {
    if (j.is_null()) {
        out = AudioClip();
        return true;
    }
    if (j.is_string()) {
        if (preset(j.get<std::string>(), out)) return true;
        error = "no sound preset called \"" + j.get<std::string>() + "\" (there are";
        for (const Preset& p : kPresets) error += std::string(" ") + p.name;
        error += ")";
        return false;
    }
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        error = "expected a sound preset name or {\"name\", \"tone\", \"sweep\", \"noise\", \"length\", ...}";
        return false;
    }
    Voice v;
    if (!read_number(j, "tone", v.tone, error) || !read_number(j, "sweep", v.sweep, error) ||
        !read_number(j, "noise", v.noise, error) || !read_number(j, "length", v.length, error) ||
        !read_number(j, "attack", v.attack, error) || !read_number(j, "release", v.release, error) ||
        !read_number(j, "volume", v.volume, error))
        return false;
    // Written as a negation so that NaN is refused too. The upper limit bounds the buffer at
    // 13,230,000 samples.
    if (!(v.length > 0) || v.length > 600) {
        error = "\"length\": expected a number of seconds above 0 and at most 600";
        return false;
    }
    // Within this range the tone and noise weights add up to 1, so their mix stays in -1..1 before
    // the volume is applied.
    if (v.noise < 0 || v.noise > 1) {
        error = "\"noise\": expected a share between 0 and 1";
        return false;
    }
    out = AudioClip(j["name"].get<std::string>(), v);
    return true;
}

}  // namespace wc
