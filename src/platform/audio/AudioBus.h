#pragma once
// The mix bus a source plays through. Each bus has a level in the mix and follows one of the
// player's volumes (the sound library's "buses" say which).
#include <string>

#include "platform/core/Registry.h"

namespace wc {

enum class AudioBus { Effects, Ambience, Music, Ui };
inline constexpr int kAudioBusCount = 4;
inline constexpr const char* kAudioBusNames[kAudioBusCount] = {"effects", "ambience", "music", "ui"};

bool parse_audio_bus(const std::string& name, AudioBus& out);

template <>
struct FieldCodec<AudioBus> {
    static constexpr bool is_reference = false;
    static const char* type_name() { return "bus"; }
    static bool read(const Json& j, AudioBus& out, RefResolver&, std::string& error) {
        if (j.is_string() && parse_audio_bus(j.get<std::string>(), out)) return true;
        error = "expected a bus: effects, ambience, music or ui";
        return false;
    }
    static Json write(const AudioBus& b) { return Json(kAudioBusNames[int(b)]); }
    static void remap(AudioBus&, const RemapFn&) {}
    static Object* target(const AudioBus&, long) { return nullptr; }
    static constexpr bool has_references() { return false; }
};

}  // namespace wc
