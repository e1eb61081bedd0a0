#pragma once
// The gamepad's layout: each button (by SDL's name for it, "a", "leftshoulder", "lefttrigger")
// speaks as a key of the keyboard's, and carries the label the help and on-screen prompts show.
#include <string>
#include <vector>

namespace wc {

struct PadBinding {
    const char* button;
    const char* label;
    const char* key;
};

const std::vector<PadBinding>& gamepad_bindings();
// The key a button speaks as; empty for a button that does nothing.
std::string gamepad_key(const std::string& button);
// The labels of the buttons that speak as `key`, joined by " / " ("LB"; "D-pad" once for its four ways).
std::string gamepad_labels(const std::string& key);

}  // namespace wc
