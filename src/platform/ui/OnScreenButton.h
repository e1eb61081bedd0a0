#pragma once
// A button drawn on the screen that holds a named button of the touch-control layer ("Jump",
// "Fire1") and, if given, a key ("C") while a finger is on it.
// Content fields: "button", "key".
#include <string>

#include "platform/core/Registry.h"

namespace wc {

class OnScreenButton : public Component {
    WC_CLASS(OnScreenButton)
    std::string button;
    std::string key;

    void press();
    void release();
    bool held() const { return held_; }

    void on_disable() override { release(); }

private:
    void feed(bool down);
    bool held_ = false;
};

}  // namespace wc
