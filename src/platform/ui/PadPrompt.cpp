/*
 * Keeps the label found at start and builds the shown text from that copy whenever the last-used
 * device changes to or from a gamepad, so button names never pile up.
 */
#include "platform/ui/PadPrompt.h"

#include "platform/core/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

namespace wc {

WC_REGISTER(PadPrompt, Behaviour, "PadPrompt") { c.field("key", &PadPrompt::key); }

void PadPrompt::on_start() {
    if (auto* text = get_component<Text>()) label_ = text->text;
}

void PadPrompt::on_late_update() {
    auto* input = engine().system<Input>();
    bool pad = input && input->gamepad_last();
    auto* text = get_component<Text>();
    // Without a switch the text is left alone.
    if (!text || pad == shows_pad_) return;
    shows_pad_ = pad;
    std::string buttons = gamepad_labels(key);
    text->text = pad && !buttons.empty() ? label_ + " (" + buttons + ")" : label_;
}

}  // namespace wc
