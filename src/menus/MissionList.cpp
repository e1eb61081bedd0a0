/*
 * Repaints the mission buttons every frame from the button's interactable flag, the saved clear
 * counts and the mission last chosen in manuscript. It changes looks and never unlocks anything
 * itself.
 */
#include "menus/MissionList.h"

#include "menus/manuscript.h"
#include "platform/core/Engine.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

WC_REGISTER(MissionList, wc::Behaviour, "MissionList") {
    c.field("missions", &MissionList::missions);
    c.field("open_color", &MissionList::open_color);
    c.field("locked_color", &MissionList::locked_color);
    c.field("locked_text", &MissionList::locked_text);
}

namespace {
// Null when the button lacks that child or the child has no Icon; the caller then leaves that sign
// out.
wc::Icon* sign(wc::Button& button, const char* name) {
    wc::Transform* child = button.transform().find(name);
    return child ? child->game_object().get_component<wc::Icon>() : nullptr;
}
}  // namespace

void MissionList::on_late_update() {
    wc::Prefs& prefs = engine().prefs;
    for (size_t i = 0; i < missions.size(); ++i) {
        wc::Button* button = missions[i].get();
        // An empty slot is skipped but keeps its index, so missions[2] still reads "clear2".
        if (!button) continue;
        bool locked = !button->interactable;
        bool cleared = prefs.get_int("clear" + std::to_string(i)) > 0;
        if (auto* image = button->get_component<wc::Image>()) image->color = locked ? locked_color : open_color;
        if (auto* text = button->get_component<wc::Text>()) text->color = locked ? locked_text : wc::Color{1, 1, 1, 1};
        // Locked is tested first, so a locked mission shows the padlock even if it has a clear
        // count.
        if (wc::Icon* mark = sign(*button, "Mark"))
            mark->shape = locked ? wc::Icon::Shape::Lock : cleared ? wc::Icon::Shape::Check : wc::Icon::Shape::None;
        if (wc::Icon* frame = sign(*button, "Frame"))
            frame->shape = !locked && manuscript::levelcounter == int(i) ? wc::Icon::Shape::Frame : wc::Icon::Shape::None;
    }
}
