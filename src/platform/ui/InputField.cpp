/*
 * Runs an edit of a text field: begin_edit() takes the focus, type() and edit_text() change the
 * text only while it is held, and end_edit() gives it up and calls the listeners.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Engine.h"

namespace wc {

WC_REGISTER(InputField, Selectable, "InputField") {
    c.field("text", &InputField::text);
    c.field("placeholder", &InputField::placeholder);
    c.field("character_limit", &InputField::character_limit, Range{0, 100000});
    c.field("on_end_edit", &InputField::on_end_edit);
    c.method("begin_edit", &InputField::begin_edit);
    c.method("type", &InputField::type);
    c.method("end_edit", &InputField::end_edit);
    c.method("edit_text", &InputField::edit_text);
}

void InputField::begin_edit() {
    Journal::Entry entry(engine().journal, *this, "begin_edit");
    if (accepts_input()) focused_ = true;
}

void InputField::type(const std::string& characters) {
    Journal::Entry entry(engine().journal, *this, "type", nlohmann::json::array({characters}));
    if (!focused_ || !accepts_input()) return;
    text += characters;
    // With a limit of 5, "abcd" plus "xyz" is cut to "abcdx"; a limit of 0 skips the cut.
    if (character_limit > 0 && int(text.size()) > character_limit) text.resize(size_t(character_limit));
}

void InputField::edit_text(const std::string& edited) {
    // Tested before the journal entry, so an unchanged text leaves no entry.
    if (!focused_ || edited == text) return;
    Journal::Entry entry(engine().journal, *this, "edit_text", nlohmann::json::array({edited}));
    text = edited;
    if (character_limit > 0 && int(text.size()) > character_limit) text.resize(size_t(character_limit));
}

void InputField::end_edit() {
    Journal::Entry entry(engine().journal, *this, "end_edit");
    if (!focused_) return;
    // Cleared before the listeners run, so one that calls end_edit() again returns early.
    focused_ = false;
    on_end_edit.invoke(engine());
}

}  // namespace wc
