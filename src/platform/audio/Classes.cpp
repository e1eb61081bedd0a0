/*
 * Registers the two audio classes, AudioSource and StoredCountSound, with the registry it is
 * given.
 */
#include "platform/audio/Classes.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/StoredCountSound.h"
#include "platform/core/Registry.h"

namespace wc {

void register_audio_classes(Registry& registry) {
    registry.add<AudioSource>();
    registry.add<StoredCountSound>();
}

}  // namespace wc
