/*
 * Serves the takes of a sound, rendering each one when it is first asked for. Copies of a clip
 * point to one Shared block, so a take rendered through one copy is there for all, and a once_flag
 * per take lets several threads ask at the same time. A default-made clip has no block and answers
 * with empty values.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundLibrary.h"

namespace wc {

AudioClip::AudioClip(std::string name, SoundDesc desc) : shared_(std::make_shared<Shared>()) {
    shared_->name = std::move(name);
    shared_->desc = std::move(desc);
    // once_flag can be neither copied nor moved, so the vector is built at its final size and
    // cannot grow later. At least one slot exists even for zero variants, which keeps the clamps
    // below valid.
    shared_->rendered = std::vector<std::once_flag>(size_t(std::max(1, shared_->desc.variants)));
    shared_->takes.resize(shared_->rendered.size());
    shared_->peaks.resize(shared_->rendered.size());
}

const std::string& AudioClip::name() const {
    static const std::string none;
    return shared_ ? shared_->name : none;
}

const SoundDesc& AudioClip::desc() const {
    static const SoundDesc none;
    return shared_ ? shared_->desc : none;
}

float AudioClip::length(int take) const {
    if (!shared_) return 0;
    // Worked out from the description, so nothing is rendered. Out-of-range takes are clamped:
    // with 3 takes, 7 means take 2.
    return float(shared_->desc.frames(std::clamp(take, 0, int(shared_->takes.size()) - 1))) / kSampleRate;
}

const AudioClip::Samples& AudioClip::samples(int take) const {
    static const Samples none = std::make_shared<const std::vector<float>>();
    if (!shared_) return none;
    size_t i = size_t(std::clamp(take, 0, int(shared_->takes.size()) - 1));
    Shared& s = *shared_;
    std::call_once(s.rendered[i], [&] {
        auto rendered = std::make_shared<const std::vector<float>>(s.desc.render(int(i)));
        // The peak is stored inside the same call_once as the samples, so both are ready once it
        // returns.
        for (float v : *rendered) s.peaks[i] = std::max(s.peaks[i], std::abs(v));
        s.takes[i] = std::move(rendered);
    });
    return s.takes[i];
}

float AudioClip::peak(int take) const {
    if (!shared_) return 0;
    // Called for its side effect: the peak is 0 until the take is rendered.
    samples(take);
    return shared_->peaks[size_t(std::clamp(take, 0, int(shared_->takes.size()) - 1))];
}

float AudioClip::sample_at(float seconds, int take) const {
    const std::vector<float>& s = *samples(take);
    long i = long(seconds * kSampleRate);
    return i >= 0 && size_t(i) < s.size() ? s[size_t(i)] : 0.0f;
}

bool AudioClip::from_json(const Json& j, AudioClip& out, std::string& error) {
    if (j.is_null()) {
        out = AudioClip();
        return true;
    }
    if (j.is_string()) return SoundLibrary::global().find(j.get<std::string>(), out, error);
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        error = "expected a sound's name or {\"name\", \"tone\", \"length\", ...}";
        return false;
    }
    Json rest = j;
    // parse_sound gets only the keys that describe the sound, without the name.
    rest.erase("name");
    SoundDesc desc;
    if (!SoundDesc::parse_sound(rest, desc, error)) return false;
    out = AudioClip(j["name"].get<std::string>(), std::move(desc));
    return true;
}

}  // namespace wc
