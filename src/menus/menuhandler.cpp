/*
 * Drives a second character chooser with its own allowance. The click handlers change the two
 * selection numbers or the store, and on_update derives the visible panels, button states and
 * texts from them on each frame. Ownership uses the same keys as the skin carousel, so a purchase
 * here counts there as well. The chosen character is stored just before the play scene loads.
 */
#include "menus/menuhandler.h"

#include "state/StoreKeys.h"

using namespace wc;

WC_REGISTER(menuhandler, wc::Behaviour, "menuhandler") {
    c.field("Menu_items", &menuhandler::Menu_items);
    c.field("Charac_items", &menuhandler::Charac_items);
    c.field("Items_number", &menuhandler::Items_number);
    c.field("Selection_Numbers", &menuhandler::Selection_Numbers);
    c.field("Left_button", &menuhandler::Left_button);
    c.field("Right_button", &menuhandler::Right_button);
    c.field("Next_Button", &menuhandler::Next_Button);
    c.field("Buy_Button", &menuhandler::Buy_Button);
    c.field("Price_Box", &menuhandler::Price_Box);
    c.field("coins", &menuhandler::coins);
    c.field("price", &menuhandler::price);
    c.field("price_boxx", &menuhandler::price_boxx);
    c.field("Slider_sound", &menuhandler::Slider_sound);
    c.method("Onclick_menu_items", &menuhandler::Onclick_menu_items);
    c.method("Onclick_Right_Button", &menuhandler::Onclick_Right_Button);
    c.method("Onclick_Left_Button", &menuhandler::Onclick_Left_Button);
    c.method("Onclick_Buy", &menuhandler::Onclick_Buy);
    c.method("Onclicl_Next", &menuhandler::Onclicl_Next);
    c.method("OnCLick_yes", &menuhandler::OnCLick_yes);
}

namespace {

void set_interactable(const Ref<Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

}  // namespace

void menuhandler::on_start() {
    Prefs& prefs = engine().prefs;
    Selection_Numbers = 0;
    // Overwrites whatever was left, so unspent allowance does not carry over to the next start.
    prefs.set(keys::kClanAllowance, 1000);
    Items_number = 0;
    if (Slider_sound) Slider_sound->set_value(prefs.get(keys::kSoundVolume));
}

// The settings may have changed the volume while this panel was closed: the slider shows the stored
// value again before the frame step writes it back.
void menuhandler::on_enable() {
    if (Slider_sound) Slider_sound->set_value(engine().prefs.get(keys::kSoundVolume));
}

void menuhandler::on_update() {
    Prefs& prefs = engine().prefs;
    // Here the slider leads and the store follows on each frame, which is why on_start and
    // on_enable must load the stored volume into it first.
    if (Slider_sound) prefs.set(keys::kSoundVolume, Slider_sound->value());
    if (coins) coins->text = std::to_string(prefs.get(keys::kClanAllowance));
    if (price) price->text = std::to_string(character_price(Selection_Numbers));
    for (size_t i = 0; i < Menu_items.size(); ++i)
        if (Menu_items[i]) Menu_items[i]->set_active(int(i) == Items_number);
    for (size_t i = 0; i < Charac_items.size(); ++i)
        if (Charac_items[i]) Charac_items[i]->set_active(int(i) == Selection_Numbers);
    set_interactable(Left_button, Selection_Numbers != 0);
    // The size is made signed before subtracting, so an empty list gives -1 and disables the
    // button instead of wrapping to a huge number. With 4 characters the last index is 3.
    set_interactable(Right_button, Selection_Numbers < int(Charac_items.size()) - 1);
    // Next and Buy are opposites, so the player can either go on with an owned character or buy
    // the one shown.
    bool owned = character_owned();
    set_interactable(Next_Button, owned);
    set_interactable(Buy_Button, !owned);
    if (Price_Box) Price_Box->set_enabled(!owned);
    if (price_boxx) price_boxx->set_active(!owned);
}

bool menuhandler::character_owned() const {
    return engine().prefs.get(keys::kSkinOwned[Selection_Numbers]) == 1 || Selection_Numbers == 0;
}

void menuhandler::Onclick_menu_items(int Number) { Items_number = Number; }

void menuhandler::Onclick_Right_Button() { ++Selection_Numbers; }

void menuhandler::Onclick_Left_Button() { --Selection_Numbers; }

void menuhandler::Onclick_Buy() {
    Prefs& prefs = engine().prefs;
    // From 1000, character 1 costs 500 and leaves 500. Character 3 would cost 1500 and is refused,
    // with neither the allowance nor the ownership touched.
    int cost = character_price(Selection_Numbers);
    int allowance = prefs.get(keys::kClanAllowance);
    if (allowance < cost) {
        set_interactable(Next_Button, false);
        return;
    }
    prefs.set(keys::kClanAllowance, allowance - cost);
    prefs.set(keys::kSkinOwned[Selection_Numbers], 1);
    prefs.wait_at_next_commit();
}

void menuhandler::Onclicl_Next() {
    // Written before the load is requested, so the choice is in the store by the time the next
    // scene starts.
    engine().prefs.set(keys::kClanCharacter, Selection_Numbers);
    engine().scenes.load(1);
}

void menuhandler::OnCLick_yes() { engine().device.quit(); }
