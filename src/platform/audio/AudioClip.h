#pragma once
// A sound to play: a sound or music loop of the sound library (content/sounds.json) by name, or a
// sound written out in place (SoundDesc's keys). Its takes are rendered on first use, or ahead on
// the library's thread, and shared by every copy of the clip.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/SoundDesc.h"
#include "platform/core/Registry.h"

namespace wc {

class AudioClip {
public:
    static constexpr int kSampleRate = SoundDesc::kSampleRate;
    using Samples = std::shared_ptr<const std::vector<float>>;

    AudioClip() = default;
    AudioClip(std::string name, SoundDesc desc);

    const std::string& name() const;
    bool valid() const { return shared_ != nullptr; }
    const SoundDesc& desc() const;
    int takes() const { return valid() ? desc().variants : 0; }
    // Seconds of take `take`; a music loop's length for music.
    float length(int take = 0) const;
    // Mono samples in -1..1 at kSampleRate of take `take`.
    const Samples& samples(int take = 0) const;
    float sample_at(float seconds, int take = 0) const;  // 0 outside the clip
    float peak(int take = 0) const;                      // the take's loudest sample, as a magnitude

    // A name of the sound library, or a sound written out ({"name": ..., SoundDesc's keys}).
    static bool from_json(const Json& j, AudioClip& out, std::string& error);

private:
    struct Shared {
        std::string name;
        SoundDesc desc;
        std::vector<std::once_flag> rendered;
        std::vector<Samples> takes;
        std::vector<float> peaks;
    };
    std::shared_ptr<Shared> shared_;
};

template <>
struct FieldCodec<AudioClip> {
    static constexpr bool is_reference = false;
    static const char* type_name() { return "sound"; }
    static bool read(const Json& j, AudioClip& out, RefResolver&, std::string& error) {
        return AudioClip::from_json(j, out, error);
    }
    static Json write(const AudioClip& c) { return c.valid() ? Json(c.name()) : Json(nullptr); }
    static void remap(AudioClip&, const RemapFn&) {}
    static Object* target(const AudioClip&, long) { return nullptr; }
    static constexpr bool has_references() { return false; }
};

}  // namespace wc
