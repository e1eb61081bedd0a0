/*
 * Finds a bus by its position in kAudioBusNames, whose order must therefore match the AudioBus
 * enumerators.
 */
#include "platform/audio/AudioBus.h"

namespace wc {

bool parse_audio_bus(const std::string& name, AudioBus& out) {
    for (int i = 0; i < kAudioBusCount; ++i)
        if (name == kAudioBusNames[i]) {
            out = AudioBus(i);
            return true;
        }
    return false;
}

}  // namespace wc
