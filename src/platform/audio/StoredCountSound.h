#pragma once
// Sounds a stored whole number makes as it changes: a rise ("rise_sound", coins paid) and a fall
// ("fall_sound", coins spent), on the UI bus. It watches the store rather than the code that
// changes it, so every way the count moves is heard, and it counts what it played for tests.
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace wc {

class StoredCountSound : public Component {
    WC_CLASS(StoredCountSound)
public:
    std::string key;
    AudioClip rise_sound;
    AudioClip fall_sound;

    void on_start() override;
    void on_update() override;

    int rises_heard = 0;
    int falls_heard = 0;

private:
    int32_t last_ = 0;
};

}  // namespace wc
