/*
 * Repaints the mission buttons late in each frame from three sources: the button's own
 * interactable flag, the stored clear counts and manuscript::levelcounter. It decides nothing
 * about unlocking; it only shows what the menu has set. A tap on a locked mission borrows the hint
 * line for a while, and a delayed call gives the line back.
 */
#include "menus/MissionList.h"

#include "menus/manuscript.h"
#include "platform/core/Engine.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StoreKeys.h"

WC_REGISTER(MissionList, wc::Behaviour, "MissionList") {
    c.field("missions", &MissionList::missions);
    c.field("open_color", &MissionList::open_color);
    c.field("locked_color", &MissionList::locked_color);
    c.field("locked_text", &MissionList::locked_text);
    c.field("hint", &MissionList::hint);
    c.field("locked_note_seconds", &MissionList::locked_note_seconds);
    c.method("locked", &MissionList::locked);
    c.method("restore_hint", &MissionList::restore_hint);
}

namespace {
wc::Icon* sign(wc::Button& button, const char* name) {
    wc::Transform* child = button.transform().find(name);
    return child ? child->game_object().get_component<wc::Icon>() : nullptr;
}
}  // namespace

void MissionList::on_late_update() {
    wc::Prefs& prefs = engine().prefs;
    for (size_t i = 0; i < missions.size(); ++i) {
        wc::Button* button = missions[i].get();
        if (!button) continue;
        bool locked = !button->interactable;
        bool cleared = prefs.get(keys::kClears[i]) > 0;
        if (auto* image = button->get_component<wc::Image>()) image->color = locked ? locked_color : open_color;
        if (auto* text = button->get_component<wc::Text>()) text->color = locked ? locked_text : wc::Color{1, 1, 1, 1};
        // Locked wins over cleared, so a mission with stored clears still shows the padlock while
        // its button is disabled.
        if (wc::Icon* mark = sign(*button, "Mark"))
            mark->shape = locked ? wc::Icon::Shape::Lock : cleared ? wc::Icon::Shape::Check : wc::Icon::Shape::None;
        if (wc::Icon* frame = sign(*button, "Frame"))
            frame->shape = !locked && manuscript::levelcounter == int(i) ? wc::Icon::Shape::Frame : wc::Icon::Shape::None;
        if (wc::Transform* catcher = button->transform().find("Locked")) catcher->game_object().set_active(locked);
    }
}

// Mission m (from 0) opens once mission m, counted from 1, is cleared.
void MissionList::locked(int mission) {
    if (!hint) return;
    // Only the first tap saves the line. A second tap within the delay would otherwise save the
    // explanation itself, and restore_hint would bring that back for good.
    if (!hint_changed_) hint_text_ = hint->text;
    hint_changed_ = true;
    hint->text = "Clear mission " + std::to_string(mission) + " to open mission " + std::to_string(mission + 1);
    // The earlier call is dropped so that the newest explanation gets its full time: a tap 2
    // seconds after another still shows for 2.5 seconds.
    cancel_invoke<&MissionList::restore_hint>();
    invoke<&MissionList::restore_hint>(locked_note_seconds);
}

void MissionList::restore_hint() {
    if (hint && hint_changed_) hint->text = hint_text_;
    hint_changed_ = false;
}
