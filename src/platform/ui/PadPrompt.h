#pragma once
// Adds the gamepad's button to an on-screen control's label while a gamepad is what the player used
// last ("Bite (B)"), and takes it away again at the next key, click or touch.
#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

namespace wc {

class PadPrompt : public Behaviour {
    WC_CLASS(PadPrompt)
    std::string key;  // the key the control's action is bound to ("K"); its buttons are looked up

    void on_start() override;
    void on_late_update() override;

private:
    std::string label_;  // the label as the content gives it
    bool shows_pad_ = false;
};

}  // namespace wc
