/*
 * Keeps one table tying each gamepad button to a key name and a prompt label, and searches it both
 * ways: gamepad_key from button to key, gamepad_labels from key to labels.
 */
#include "platform/input/Gamepad.h"

namespace wc {

const std::vector<PadBinding>& gamepad_bindings() {
    static const std::vector<PadBinding> buttons = {
        {"dpup", "D-pad", "Up"},
        {"dpdown", "D-pad", "Down"},
        {"dpleft", "D-pad", "Left"},
        {"dpright", "D-pad", "Right"},
        {"a", "A", "Space"},
        {"leftstick", "L3", "C"},
        {"x", "X", "J"},
        {"b", "B", "K"},
        {"y", "Y", "E"},
        {"leftshoulder", "LB", "Q"},
        {"rightshoulder", "RB", "Left Shift"},
        {"lefttrigger", "LT", "1"},
        {"righttrigger", "RT", "2"},
        {"rightstick", "R3", "3"},
        {"back", "Back", "R"},
        {"start", "Start", "Escape"},
    };
    return buttons;
}

std::string gamepad_key(const std::string& button) {
    for (const PadBinding& b : gamepad_bindings())
        if (button == b.button) return b.key;
    return "";
}

std::string gamepad_labels(const std::string& key) {
    std::string out;
    // Each key stands in one row at present, so the result is a single label; the separator
    // matters once two buttons share a key.
    for (const PadBinding& b : gamepad_bindings())
        if (key == b.key) out += (out.empty() ? "" : " / ") + std::string(b.label);
    return out;
}

}  // namespace wc
