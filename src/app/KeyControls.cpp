/*
 * Looks each key up in one table and turns its press or release into an axis value, a button, a
 * key state or a handler call. The set of held keys is the shared state: key() changes it first,
 * and update_axes() then works out both axes from it afresh. release_all() goes back through
 * key(), so losing focus takes the same path as lifting the keys.
 */
#include "app/KeyControls.h"

#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

namespace wc {

namespace {

// AxisUp and AxisDown push an axis towards +1 and -1. PauseToggle acts on the press alone and
// alternates between the binding's two handlers.
enum class Kind { AxisUp, AxisDown, Button, Key, Handler, PauseToggle };

struct Binding {
    const char* key;
    Kind kind;
    const char* name;          // axis, button, key or press handler
    const char* release = "";  // release handler
};

const Binding kBindings[] = {
    {"W", Kind::AxisUp, "Vertical"},
    {"Up", Kind::AxisUp, "Vertical"},
    {"S", Kind::AxisDown, "Vertical"},
    {"Down", Kind::AxisDown, "Vertical"},
    {"D", Kind::AxisUp, "Horizontal"},
    {"Right", Kind::AxisUp, "Horizontal"},
    {"A", Kind::AxisDown, "Horizontal"},
    {"Left", Kind::AxisDown, "Horizontal"},
    {"Space", Kind::Button, "Jump"},
    {"F", Kind::Button, "Fire1"},
    {"C", Kind::Key, "C"},
    {"Left Shift", Kind::Handler, "RunOn", "RunOFF"},
    {"Right Shift", Kind::Handler, "RunOn", "RunOFF"},
    {"J", Kind::Handler, "Attacks", "de_Attack"},
    {"K", Kind::Handler, "Attack2", "de_Attack2"},
    {"E", Kind::Handler, "eat_btn_functon_on", "eat_btn_functon_off"},
    {"Q", Kind::Handler, "water_button", "water_button_off"},
    {"1", Kind::Handler, "OnEffect"},
    {"2", Kind::Handler, "OnEffect2"},
    {"3", Kind::Handler, "OnEffect3"},
    {"R", Kind::Handler, "Retrn_player"},
    {"Escape", Kind::PauseToggle, "Onclick_Pause", "Onclick_pause_Button"},
};

const Binding* find_binding(const std::string& key) {
    for (const Binding& b : kBindings)
        if (key == b.key) return &b;
    return nullptr;
}

bool any_held(const std::set<std::string>& held, Kind kind, const char* axis) {
    for (const Binding& b : kBindings)
        if (b.kind == kind && std::string(b.name) == axis && held.count(b.key)) return true;
    return false;
}

}  // namespace

bool KeyControls::key(const std::string& name, bool down) {
    const Binding* b = find_binding(name);
    if (!b) return false;
    bool was_held = held_.count(name) > 0;
    if (down == was_held) return true;  // key repeat, or a release we never saw pressed
    // The set changes before the switch, because update_axes() reads it to find the new values.
    if (down) held_.insert(name);
    else held_.erase(name);
    switch (b->kind) {
        case Kind::AxisUp:
        case Kind::AxisDown: update_axes(); break;
        case Kind::Button: input_.set_button(b->name, down); break;
        case Kind::Key: input_.set_key(b->name, down); break;
        // A binding with no release handler passes an empty name here, so keys such as 1 or R act
        // on the press alone.
        case Kind::Handler: call_(down ? b->name : b->release); break;
        case Kind::PauseToggle:
            if (down) {
                // Here release holds the handler for the next press, not for letting go: the first
                // Escape calls Onclick_Pause, the second Onclick_pause_Button.
                call_(pause_open_ ? b->release : b->name);
                pause_open_ = !pause_open_;
            }
            break;
    }
    return true;
}

void KeyControls::update_axes() {
    for (const char* axis : {"Horizontal", "Vertical"}) {
        // Opposite keys cancel and doubled ones do not add up: W with S gives 1 - 1 = 0, W with Up
        // gives 1. If W then lifts while S is still held, the axis goes to -1.
        float value = (any_held(held_, Kind::AxisUp, axis) ? 1.0f : 0.0f) -
                      (any_held(held_, Kind::AxisDown, axis) ? 1.0f : 0.0f);
        input_.set_axis(axis, value);
    }
}

void KeyControls::release_all() {
    // A copy, because key() erases from held_ during the loop. Only bound names enter the set, so
    // the lookup below finds a binding for each.
    std::set<std::string> held = held_;
    for (const std::string& name : held)
        if (find_binding(name)->kind != Kind::PauseToggle) key(name, false);
    // Escape is dropped without a call, as its release does nothing. pause_open_ is kept, so the
    // next press still calls the handler whose turn it is.
    held_.erase("Escape");
}

const std::vector<KeyHelp>& KeyControls::help() {
    static const std::vector<KeyHelp> lines = {
        {"W A S D / arrows", "move (as the camera sees it)", "Up"},
        {"Space", "jump", "Space"},
        {"C (hold)", "crouch", "C"},
        {"Shift (hold)", "run", "Left Shift"},
        {"J (hold)", "attack", "J"},
        {"K (hold)", "bite", "K"},
        {"E (hold)", "eat", "E"},
        {"Q (hold)", "drink", "Q"},
        {"1 / 2 / 3", "fire / stone / freeze", "1"},
        {"R", "recall the clan member", "R"},
        {"F", "Fire1"},
        {"click / touch", "select and command the clan"},
        {"Esc", "pause panel", "Escape"},
        {"F11 / Alt+Enter", "fullscreen"},
        {"F1", "this list"},
    };
    return lines;
}

std::string KeyControls::pad_labels(const std::string& key) {
    // The powers' line covers three keys, and moving the stick as well as the D-pad.
    if (key == "1") return gamepad_labels("1") + " / " + gamepad_labels("2") + " / " + gamepad_labels("3");
    if (key == "Up") return "left stick / " + gamepad_labels("Up");
    return gamepad_labels(key);
}

}  // namespace wc
