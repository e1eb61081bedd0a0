#pragma once
// The desktop keyboard as the game's controls: movement keys become the "Horizontal" and
// "Vertical" axes, Space and F the "Jump" and "Fire1" buttons, C a held key, and the action keys
// press and release the same handlers the on-screen controls call. A gamepad's buttons speak as
// keys, and its left stick moves.
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace wc {

class Input;

struct KeyHelp {
    const char* keys;
    const char* action;
    const char* key = "";  // the bound key whose gamepad buttons the line lists beside it
};


class KeyControls {
public:
    // `call_handler` runs a control handler by method name (an empty name does nothing).
    using HandlerCall = std::function<void(const std::string& method)>;
    KeyControls(Input& input, HandlerCall call_handler) : input_(input), call_(std::move(call_handler)) {}

    // A key by its SDL name ("W", "Left Shift", "Space"); repeats of a held key are ignored.
    // Returns false for a key that controls nothing.
    bool key(const std::string& name, bool down);
    // Lets go of everything held (focus lost), so no control stays stuck.
    void release_all();
    bool holds_any() const { return !held_.empty(); }

    static const std::vector<KeyHelp>& help();
    // The gamepad buttons that do what a help line's key does ("LB"; "left stick / D-pad").
    static std::string pad_labels(const std::string& key);

private:
    void update_axes();

    Input& input_;
    HandlerCall call_;
    std::set<std::string> held_;
    bool pause_open_ = false;
};

}  // namespace wc
