/*
 * Passes a finger's press and release on to Input as a named button, a key or both, with held_
 * pairing each release with an earlier press.
 */
#include "platform/ui/OnScreenButton.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace wc {

WC_REGISTER(OnScreenButton, Component, "OnScreenButton") {
    c.field("button", &OnScreenButton::button);
    c.field("key", &OnScreenButton::key);
    c.method("press", &OnScreenButton::press);
    c.method("release", &OnScreenButton::release);
}

void OnScreenButton::feed(bool down) {
    Input* input = engine().system<Input>();
    if (!input) return;
    if (!button.empty()) input->set_button(button, down);
    if (!key.empty()) input->set_key(key, down);
}

void OnScreenButton::press() {
    Journal::Entry entry(engine().journal, *this, "press");
    if (held_ || !is_active_and_enabled()) return;
    held_ = true;
    feed(true);
}

void OnScreenButton::release() {
    Journal::Entry entry(engine().journal, *this, "release");
    // There is no enabled check as in press(), because on_disable() calls this to let go of what
    // is still held.
    if (!held_) return;
    held_ = false;
    feed(false);
}

}  // namespace wc
