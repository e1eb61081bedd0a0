/*
 * Plays one clip when the component is enabled and another when it is disabled, provided an audio
 * system exists and reports its scene ready; otherwise the change is silent.
 */
#include "platform/ui/PanelSound.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace wc {

WC_REGISTER(PanelSound, Component, "PanelSound") {
    c.field("open_sound", &PanelSound::open_sound);
    c.field("close_sound", &PanelSound::close_sound);
}

void PanelSound::on_enable() {
    auto* audio = engine().system<AudioSystem>();
    if (audio && audio->scene_ready()) audio->play_loose(open_sound, AudioBus::Ui);
}

void PanelSound::on_disable() {
    auto* audio = engine().system<AudioSystem>();
    if (audio && audio->scene_ready()) audio->play_loose(close_sound, AudioBus::Ui);
}

}  // namespace wc
