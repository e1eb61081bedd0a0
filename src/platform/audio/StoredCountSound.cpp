/*
 * Compares a stored number with its value at the last update and plays one sound for the net
 * change, so 5 to 8 to 6 between two updates is one rise.
 */
#include "platform/audio/StoredCountSound.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace wc {

WC_REGISTER(StoredCountSound, Component, "StoredCountSound") {
    c.field("key", &StoredCountSound::key);
    c.field("rise_sound", &StoredCountSound::rise_sound);
    c.field("fall_sound", &StoredCountSound::fall_sound);
    c.readonly("rises_heard", &StoredCountSound::rises_heard);
    c.readonly("falls_heard", &StoredCountSound::falls_heard);
}

// The count the scene starts with is no change.
void StoredCountSound::on_start() { last_ = engine().prefs.get_int(key); }

void StoredCountSound::on_update() {
    int32_t now = engine().prefs.get_int(key);
    if (now == last_) return;
    bool rose = now > last_;
    // Taken before the audio check, so a change seen while there is no audio system is dropped,
    // not played later.
    last_ = now;
    auto* audio = engine().system<AudioSystem>();
    if (!audio) return;
    audio->play_loose(rose ? rise_sound : fall_sound, AudioBus::Ui);
    ++(rose ? rises_heard : falls_heard);
}

}  // namespace wc
