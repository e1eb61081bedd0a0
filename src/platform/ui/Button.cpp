#include "platform/ui/Button.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace wc {

WC_REGISTER(Button, Selectable, "Button") {
    c.field("on_click", &Button::on_click);
    c.field("on_press", &Button::on_press);
    c.field("on_release", &Button::on_release);
    c.field("click_sound", &Button::click_sound);
    c.method("click", &Button::click);
    c.method("press", &Button::press);
    c.method("release", &Button::release);
}

void Button::click() {
    Journal::Entry entry(engine().journal, *this, "click");
    if (!accepts_input()) return;
    // Loose, so the tap is heard to its end when the click closes the button's own panel.
    if (auto* audio = engine().system<AudioSystem>()) audio->play_loose(click_sound, AudioBus::Ui);
    on_click.invoke(engine());
}

void Button::press() {
    Journal::Entry entry(engine().journal, *this, "press");
    if (!accepts_input()) return;
    pressed_ = true;
    on_press.invoke(engine());
}

void Button::release() {
    Journal::Entry entry(engine().journal, *this, "release");
    // A finger that went down on the button lifts from it even if the button was switched off meanwhile,
    // so press/release handler pairs never leave their flag set.
    if (!pressed_ && !accepts_input()) return;
    pressed_ = false;
    on_release.invoke(engine());
}

}  // namespace wc
