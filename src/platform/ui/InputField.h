#pragma once
// A one-line text entry. While the player edits it, is_focused() is true; finishing the edit
// calls the "on_end_edit" bindings. A field that is not interactable or disabled cannot be edited.
#include <string>

#include "platform/ui/BoundEvent.h"
#include "platform/ui/Selectable.h"

namespace wc {

class InputField : public Selectable {
    WC_CLASS(InputField)
    std::string text;
    std::string placeholder;
    int character_limit = 0;  // 0: no limit
    BoundEvent on_end_edit;

    bool is_focused() const { return focused_; }
    // The player's side (front end, scenarios).
    void begin_edit();
    void type(const std::string& characters);  // appended while focused, up to the limit
    // The whole text as the player's editing leaves it (the window's text box), while focused.
    void edit_text(const std::string& text);
    void end_edit();

    nlohmann::json display_value() const override { return text; }

    void on_disable() override { focused_ = false; }

private:
    bool focused_ = false;
};

}  // namespace wc
