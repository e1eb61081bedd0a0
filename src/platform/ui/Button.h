#pragma once
// A push button. Content binds its click (press and release over the button), press (finger down)
// and release (finger up) to methods: "on_click": "/Canvas/Menu:manuscript.game_controls(3)".
// The front end (or a scenario) reports what the finger did; the button calls its bindings.
// "click_sound" plays on the UI bus at each click.
#include "platform/audio/AudioClip.h"
#include "platform/ui/BoundEvent.h"
#include "platform/ui/Selectable.h"

namespace wc {

class Button : public Selectable {
    WC_CLASS(Button)
    BoundEvent on_click;
    BoundEvent on_press;
    BoundEvent on_release;
    AudioClip click_sound;

    void click();
    void press();
    void release();
    bool pressed() const { return pressed_; }

private:
    bool pressed_ = false;
};

}  // namespace wc
