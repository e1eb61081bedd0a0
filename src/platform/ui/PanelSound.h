#pragma once
// Sounds a panel makes as it opens and closes, on the UI bus ("open_sound", "close_sound"). A scene
// being built or taken down makes none.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace wc {

class PanelSound : public Component {
    WC_CLASS(PanelSound)
    AudioClip open_sound;
    AudioClip close_sound;

    void on_enable() override;
    void on_disable() override;
};

}  // namespace wc
