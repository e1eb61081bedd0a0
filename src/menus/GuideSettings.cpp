/*
 * Switches the play guidance on or off and clears the record of seen hints, both through the
 * store. Each handler writes its key first and then its label, and on_enable sets both labels
 * afresh whenever the panel appears.
 */
#include "menus/GuideSettings.h"

#include "platform/core/Engine.h"
#include "state/StoreKeys.h"

WC_REGISTER(GuideSettings, wc::Behaviour, "GuideSettings") {
    c.field("compass_label", &GuideSettings::compass_label);
    c.field("hints_label", &GuideSettings::hints_label);
    c.method("Switch_compass", &GuideSettings::Switch_compass);
    c.method("Reset_hints", &GuideSettings::Reset_hints);
}

namespace {
constexpr const char* kResetHintsText = "Show hints again";
}

void GuideSettings::on_enable() {
    show_compass_state();
    if (hints_label) hints_label->text = kResetHintsText;
}

void GuideSettings::Switch_compass() {
    auto& prefs = engine().prefs;
    // The key holds "off", so 0 means the compass shows; another value goes back to 0.
    prefs.set(keys::kGuideOff, prefs.get(keys::kGuideOff) == 0 ? 1 : 0);
    show_compass_state();
}

void GuideSettings::Reset_hints() {
    engine().prefs.set(keys::kHintsSeen, 0);
    // This confirmation stays until on_enable puts the button's usual text back.
    if (hints_label) hints_label->text = "Hints will show again";
}

void GuideSettings::show_compass_state() {
    if (compass_label) compass_label->text = engine().prefs.get(keys::kGuideOff) == 0 ? "Compass: on" : "Compass: off";
}
