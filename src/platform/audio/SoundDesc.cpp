/*
 * Turns sounds written as JSON into mono float samples. parse_sound() and parse_music() both fill
 * a SoundDesc with a flat list of layers, music giving one layer per note; render() then
 * synthesises each layer and adds it into one buffer. All variation comes from hashes and seeds of
 * the take and layer numbers, so one description and take give the same samples again. The parsers
 * return false with a reason, to which the outer ones add the place.
 */
#include "platform/audio/SoundDesc.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace wc {

namespace {

constexpr double kTau = 6.283185307179586;

// A small fixed generator: every take sounds the same in every run and on every machine.
struct Noise {
    uint32_t state;
    float next() {
        // The unsigned product wraps at 32 bits, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, as the low ones of such a generator repeat soon. They span 0 to just
        // under 2 before the 1 comes off, so the result runs from -1 to just under 1.
        return float(state >> 8) / float(1 << 23) - 1.0f;
    }
};

// Mixes two numbers into a fixed value from 0 to 1, both included. It has no state, so the order
// of calls does not matter.
float hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // 24 bits are what a float holds exactly.
    return float(h & 0xffffff) / float(0xffffff);
}

float oscillator(SoundLayer::Wave wave, double phase) {
    // Phase counts whole cycles, and only the part within the cycle shapes the wave. The triangle
    // is -1 at 0, 0 at a quarter, 1 at a half and 0 again at three quarters.
    double f = phase - std::floor(phase);
    switch (wave) {
        case SoundLayer::Wave::Sine: return float(std::sin(phase * kTau));
        case SoundLayer::Wave::Triangle: return float(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        case SoundLayer::Wave::Square: return f < 0.5 ? 0.7f : -0.7f;
        case SoundLayer::Wave::Saw: return float(2 * f - 1) * 0.8f;
        // render_layer() makes the noise itself and gives the tone no share for this wave.
        case SoundLayer::Wave::Noise: return 0;
    }
    return 0;
}

// One-pole filter coefficient for a cutoff in Hz.
float pole(float cutoff) { return 1.0f - float(std::exp(-kTau * cutoff / SoundDesc::kSampleRate)); }

// Adds `layer` (its take scaled by `stretch` in pitch and length) into `out`.
void render_layer(const SoundLayer& layer, float pitch, float stretch, uint32_t seed, std::vector<float>& out) {
    const int rate = SoundDesc::kSampleRate;
    const float length = layer.length * stretch;
    const long first = long(layer.delay * rate);
    const long count = long(length * rate);
    Noise noise{seed * 747796405u + 2891336453u};
    double phase = 0;
    std::vector<double> partial_phase(layer.partials.size(), 0.0);
    float low = 0, high_state = 0;
    // With no low-pass the factor is 1, and the filter below passes each sample through unchanged.
    const float low_k = layer.lowpass > 0 ? pole(layer.lowpass) : 1.0f;
    const float high_k = layer.highpass > 0 ? pole(layer.highpass) : 0.0f;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (at < 0) continue;
        // Positions only grow from here, so the rest of the layer would fall outside too.
        if (size_t(at) >= out.size()) break;
        float t = float(i) / rate;
        // The sweep is in Hz per second: a tone of 400 with a sweep of -200 is at 300 after half a
        // second, then times the take's pitch. A long fall stops at 0 and does not turn negative.
        float hz = std::max(0.0f, (layer.tone + layer.sweep * t) * pitch);
        if (layer.vibrato_semitones != 0)
            hz *= std::exp2(layer.vibrato_semitones / 12.0f * float(std::sin(kTau * layer.vibrato_rate * t)));
        // The phase is summed sample by sample, not worked out as hz * t, which would jump
        // whenever the sweep or vibrato changes the pitch.
        phase += double(hz) / rate;
        float tone = oscillator(layer.wave, phase);
        for (size_t p = 0; p < layer.partials.size(); ++p) {
            // Each partial keeps its own phase, at its ratio to the current pitch, so it follows
            // sweep and vibrato. Partials are sines whatever the layer's wave.
            partial_phase[p] += double(hz * layer.partials[p].first) / rate;
            tone += layer.partials[p].second * float(std::sin(partial_phase[p] * kTau));
        }
        float white = noise.next();
        float share = layer.wave == SoundLayer::Wave::Noise ? 1.0f : layer.noise;
        float x = tone * (1 - share) + white * share;
        // Moves part of the way to the new sample, which smooths fast changes. The high-pass below
        // does the same and then subtracts the smoothed signal.
        low += low_k * (x - low);
        x = low;
        if (layer.highpass > 0) {
            high_state += high_k * (x - high_state);
            x -= high_state;  // what the low part leaves
        }
        // Attack rises in a straight line, decay falls to about 37 % each `decay` seconds after
        // it, and release runs down to zero at the layer's end: with length 1 and release 0.2 it
        // is at half at 0.9 s. A take stretches the length only, not these times.
        float env = layer.attack > 0 ? std::min(1.0f, t / layer.attack) : 1.0f;
        if (layer.decay > 0) env *= std::exp(-std::max(0.0f, t - layer.attack) / layer.decay);
        if (layer.release > 0) env *= std::clamp((length - t) / layer.release, 0.0f, 1.0f);
        // A depth of 0.4 swings the level between 0.6 and 1, so tremolo only ever takes away.
        if (layer.tremolo_depth > 0)
            env *= 1 - layer.tremolo_depth * (0.5f + 0.5f * float(std::sin(kTau * layer.tremolo_rate * t)));
        out[size_t(at)] += x * env * layer.volume;
    }
}

// A missing key is fine and leaves `out` as it was, so the caller's value is the default. Both
// limits are allowed; anything not finite is refused.
bool number(const nlohmann::json& j, const char* key, float& out, float min, float max, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number() || !std::isfinite(j[key].get<double>()) || j[key].get<double>() < min ||
        j[key].get<double>() > max) {
        std::ostringstream s;
        s << "\"" << key << "\": expected a number from " << min << " to " << max;
        error = s.str();
        return false;
    }
    out = j[key].get<float>();
    return true;
}

bool pair(const nlohmann::json& j, const char* key, float& a, float& b, std::string& error) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        error = std::string("\"") + key + "\": expected [amount, Hz]";
        return false;
    }
    a = v[0].get<float>();
    b = v[1].get<float>();
    return true;
}

// "repeat": [count, every]: the layer again every so many seconds, each a little higher or lower,
// as a bird's phrase or a cricket's pulses are.
bool add_layer(const nlohmann::json& j, SoundDesc& out, std::string& error) {
    SoundLayer layer;
    if (!SoundDesc::parse_layer(j, layer, error)) return false;
    float count = 1, every = 0;
    if (j.contains("repeat") && (!pair(j, "repeat", count, every, error) || count < 1 || count > 256 || every < 0)) {
        error = "\"repeat\": expected [count 1..256, seconds apart]";
        return false;
    }
    // A fractional count is cut down: 2.9 gives two copies.
    for (int i = 0; i < int(count); ++i) {
        SoundLayer copy = layer;
        copy.delay += float(i) * every;
        // The hash puts the factor between 0.96 and 1.04, so a tone of 1000 lands between 960 and
        // 1040. The layer list grows with each copy, so both inputs change from one to the next.
        copy.tone *= 1 + 0.04f * (2 * hash01(uint32_t(i), uint32_t(out.layers.size())) - 1);
        out.layers.push_back(copy);
    }
    return true;
}

bool take_options(const nlohmann::json& j, SoundDesc& out, std::string& error) {
    float variants = 1;
    if (!number(j, "variants", variants, 1, 8, error) || !number(j, "spread", out.spread, 0, 0.5f, error) ||
        !number(j, "pitch_jitter", out.pitch_jitter, 0, 0.5f, error) ||
        !number(j, "volume_jitter", out.volume_jitter, 0, 0.5f, error) || !number(j, "loop", out.loop_length, 0, 600, error))
        return false;
    // Read as a number and cut to a whole one: 3.7 gives 3 takes.
    out.variants = int(variants);
    return true;
}

}  // namespace

namespace {

// A take strays from the written sound by up to `spread` in pitch and length.
float take_pitch(const SoundDesc& d, int variant) {
    // Take 0 is the sound as written. With a spread of 0.1 the others lie between 0.9 and 1.1
    // times its pitch.
    return variant > 0 ? 1 + d.spread * (2 * hash01(uint32_t(variant), 1) - 1) : 1;
}
float take_stretch(const SoundDesc& d, int variant) {
    // A different second number from take_pitch(), so a take's length strays independently of its
    // pitch.
    return variant > 0 ? 1 + d.spread * (2 * hash01(uint32_t(variant), 2) - 1) : 1;
}

}  // namespace

// Gives the length render() will return without rendering; the two must work it out alike. A loop
// has its written length in every take, otherwise the layer that ends last decides, and no layers
// give 0.
size_t SoundDesc::frames(int variant) const {
    if (loop_length > 0) return size_t(loop_length * kSampleRate);
    float stretch = take_stretch(*this, variant), tail = 0;
    for (const SoundLayer& l : layers) tail = std::max(tail, l.delay + l.length * stretch);
    return size_t(std::ceil(tail * kSampleRate));
}

std::vector<float> SoundDesc::render(int variant) const {
    float pitch = take_pitch(*this, variant), stretch = take_stretch(*this, variant), tail = 0;
    for (const SoundLayer& l : layers) tail = std::max(tail, l.delay + l.length * stretch);
    // Long enough for layers that ring past the loop's end, which are folded back below.
    std::vector<float> out(size_t(std::ceil(std::max(tail, loop_length) * kSampleRate)), 0.0f);
    // Gives each layer of each take its own noise; takes share no seed as long as a sound has
    // fewer than 7919 layers.
    for (size_t i = 0; i < layers.size(); ++i) render_layer(layers[i], pitch, stretch, uint32_t(variant * 7919 + i), out);
    if (loop_length > 0) {
        size_t loop = frames(variant);
        // What rings past the end is added to the start, so the seam sounds as if the loop had
        // been playing already. In a loop of 1000 frames, frame 1200 goes to 200; the remainder
        // also brings home a tail longer than the whole loop.
        for (size_t i = loop; i < out.size(); ++i) out[i % loop] += out[i];
        out.resize(loop);
    }
    return out;
}

// Only the keys present are written, so `out` brings the defaults. On failure it may be partly
// filled.
bool SoundDesc::parse_layer(const nlohmann::json& j, SoundLayer& out, std::string& error) {
    if (!j.is_object()) {
        error = "expected a layer object {\"wave\", \"tone\", \"length\", ...}";
        return false;
    }
    if (j.contains("wave")) {
        static const std::pair<const char*, SoundLayer::Wave> kWaves[] = {{"sine", SoundLayer::Wave::Sine},
                                                                          {"triangle", SoundLayer::Wave::Triangle},
                                                                          {"square", SoundLayer::Wave::Square},
                                                                          {"saw", SoundLayer::Wave::Saw},
                                                                          {"noise", SoundLayer::Wave::Noise}};
        bool found = false;
        for (const auto& [name, wave] : kWaves)
            if (j["wave"].is_string() && j["wave"].get<std::string>() == name) {
                out.wave = wave;
                found = true;
            }
        if (!found) {
            error = "\"wave\": expected sine, triangle, square, saw or noise";
            return false;
        }
    }
    if (!number(j, "tone", out.tone, 0, 11000, error) || !number(j, "sweep", out.sweep, -100000, 100000, error) ||
        !number(j, "noise", out.noise, 0, 1, error) || !number(j, "delay", out.delay, 0, 600, error) ||
        !number(j, "length", out.length, 0.001f, 600, error) || !number(j, "attack", out.attack, 0, 600, error) ||
        !number(j, "decay", out.decay, 0, 600, error) || !number(j, "release", out.release, 0, 600, error) ||
        !number(j, "volume", out.volume, 0, 4, error) || !number(j, "lowpass", out.lowpass, 0, 11000, error) ||
        !number(j, "highpass", out.highpass, 0, 11000, error) ||
        !pair(j, "vibrato", out.vibrato_semitones, out.vibrato_rate, error) ||
        !pair(j, "tremolo", out.tremolo_depth, out.tremolo_rate, error))
        return false;
    if (j.contains("fixed_tone")) {
        if (!j["fixed_tone"].is_boolean()) {
            error = "\"fixed_tone\": expected true or false";
            return false;
        }
        // Used by parse_music(): an instrument with a fixed tone keeps it whatever note is
        // written, as a drum would.
        out.fixed_tone = j["fixed_tone"].get<bool>();
    }
    if (j.contains("partials")) {
        const auto& p = j["partials"];
        bool ok = p.is_array();
        // The whole list is checked before any of it is added.
        for (size_t i = 0; ok && i < p.size(); ++i)
            ok = p[i].is_array() && p[i].size() == 2 && p[i][0].is_number() && p[i][1].is_number();
        if (!ok) {
            error = "\"partials\": expected [[ratio, level], ...]";
            return false;
        }
        for (const auto& v : p) out.partials.emplace_back(v[0].get<float>(), v[1].get<float>());
    }
    return true;
}

bool SoundDesc::parse_sound(const nlohmann::json& j, SoundDesc& out, std::string& error) {
    out = SoundDesc();
    if (!j.is_object()) {
        error = "expected a sound object (one layer's keys, or \"layers\")";
        return false;
    }
    if (!take_options(j, out, error)) return false;
    // Without "layers" the object is itself the one layer, so its options and its layer keys stand
    // side by side.
    if (!j.contains("layers")) return add_layer(j, out, error);
    if (!j["layers"].is_array() || j["layers"].empty()) {
        error = "\"layers\": expected a list of layers";
        return false;
    }
    for (size_t i = 0; i < j["layers"].size(); ++i) {
        if (!add_layer(j["layers"][i], out, error)) {
            // The place goes in front, as in layers/2: and then the reason.
            error = "layers/" + std::to_string(i) + ": " + error;
            return false;
        }
    }
    return true;
}

bool SoundDesc::note_frequency(const std::string& name, float& hz) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    // A letter, an optional # or b, and one digit: two or three characters in all.
    if (name.size() < 2 || name.size() > 3) return false;
    char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitone[letter - 'A'];
    size_t at = 1;
    if (name[at] == '#') semitone += 1, ++at;
    else if (name[at] == 'b') semitone -= 1, ++at;
    // Exactly one digit must be left, which turns away names such as C44 that have the right
    // length but no accidental.
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return false;
    int octave = name[at] - '0';
    // MIDI numbers: C4 is 12 * 5 + 0 = 60 and A4 is 69. A flat may step below its octave: Cb4
    // gives 59, the same as B3.
    int midi = 12 * (octave + 1) + semitone;
    if (midi < 21 || midi > 108) return false;
    // Equal temperament from A4 at 440 Hz: C4 is 9 semitones below, about 261.6 Hz.
    hz = 440.0f * std::exp2(float(midi - 69) / 12.0f);
    return true;
}

bool SoundDesc::parse_music(const nlohmann::json& j, const std::map<std::string, SoundLayer>& instruments, SoundDesc& out,
                            std::string& error) {
    out = SoundDesc();
    // No spread, so takes would not drift out of tune or time.
    out.spread = 0;
    float tempo = 0, beats = 0;
    if (!j.is_object() || !j.contains("tempo") || !j.contains("beats") || !j.contains("parts")) {
        error = "expected {\"tempo\", \"beats\", \"parts\"}";
        return false;
    }
    if (!number(j, "tempo", tempo, 20, 300, error) || !number(j, "beats", beats, 1, 1024, error)) return false;
    const float beat = 60.0f / tempo;
    // At tempo 120 a beat is half a second, so 16 beats loop after 8 s.
    out.loop_length = beats * beat;
    if (!j["parts"].is_array()) {
        error = "\"parts\": expected a list of {\"instrument\", \"notes\"}";
        return false;
    }
    for (size_t p = 0; p < j["parts"].size(); ++p) {
        const auto& part = j["parts"][p];
        std::string where = "parts/" + std::to_string(p) + ": ";
        if (!part.is_object() || !part.contains("instrument") || !part["instrument"].is_string() ||
            !part.contains("notes") || !part["notes"].is_string()) {
            error = where + "expected {\"instrument\": name, \"notes\": text}";
            return false;
        }
        auto instrument = instruments.find(part["instrument"].get<std::string>());
        if (instrument == instruments.end()) {
            error = where + "no instrument \"" + part["instrument"].get<std::string>() + "\"";
            return false;
        }
        float volume = 1;
        if (!number(part, "volume", volume, 0, 4, error)) {
            error = where + error;
            return false;
        }
        std::istringstream notes(part["notes"].get<std::string>());
        std::string token;
        // In beats from the loop's start. It begins at 0 for each part, so the parts play
        // together.
        float at = 0;
        while (notes >> token) {
            if (token == "|") continue;
            size_t slash = token.find('/');
            float count = 0;
            std::string pitches = token.substr(0, slash);
            // Written as !(count > 0) so that a value that is not a number fails as well.
            if (slash == std::string::npos || !(std::istringstream(token.substr(slash + 1)) >> count) || !(count > 0)) {
                error = where + "\"" + token + "\": expected NOTE/BEATS, as C4/1 or C4+E4/2 or -/1";
                return false;
            }
            // A rest adds no layer and only moves the position on.
            if (pitches != "-") {
                std::istringstream chord(pitches);
                std::string name;
                while (std::getline(chord, name, '+')) {
                    float hz = 0;
                    if (!note_frequency(name, hz)) {
                        error = where + "\"" + name + "\": not a note from A0 to C8";
                        return false;
                    }
                    SoundLayer note = instrument->second;
                    if (!note.fixed_tone) {
                        // The sweep grows with the note, so the glide covers the same interval at
                        // any height: an instrument at 200 with a sweep of -100 gets -200 for a
                        // note at 400. It must come before the tone is replaced.
                        note.sweep *= hz / std::max(1.0f, note.tone);
                        note.tone = hz;
                    }
                    // Notes of a chord share this start, as the position moves on only after the
                    // whole token.
                    note.delay = at * beat;
                    // An instrument's length is its ring past the note's written end.
                    note.length = count * beat + instrument->second.length;
                    note.volume *= volume;
                    out.layers.push_back(std::move(note));
                }
            }
            at += count;
        }
        // The small margin allows for rounding when fractions of a beat are summed. A part shorter
        // than the loop is accepted and leaves the rest of it empty.
        if (at > beats + 1e-3f) {
            error = where + "the notes last " + std::to_string(at) + " beats, longer than the loop's " +
                    std::to_string(beats);
            return false;
        }
    }
    return true;
}

}  // namespace wc
