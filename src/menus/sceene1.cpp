#include "menus/sceene1.h"

#include "state/StoreKeys.h"

using namespace wc;

WC_REGISTER(sceene1, wc::Behaviour, "sceene1") {
    c.field("Players", &sceene1::Players);
    c.field("Pause_Screen", &sceene1::Pause_Screen);
    c.method("Onclick_Pause", &sceene1::Onclick_Pause);
    c.method("Onclick_pause_Button", &sceene1::Onclick_pause_Button);
    c.method("Onclick_Menu", &sceene1::Onclick_Menu);
}

void sceene1::on_start() {
    Engine& e = engine();
    if (Pause_Screen) Pause_Screen->set_active(false);
    int chosen = e.prefs.get(keys::kClanCharacter);
    for (size_t i = 0; i < Players.size(); ++i) {
        GameObject* character = Players[i].get();
        if (!character) continue;
        bool is_chosen = int(i) == chosen;
        character->set_active(is_chosen);
        if (is_chosen) e.world.instantiate(*character, transform().position(), transform().rotation());
    }
}

// A pause that let the game run behind it left predators biting and the sun circling; it holds
// the game time instead, and gives back whatever time scale it found.
void sceene1::Onclick_Pause() {
    if (Pause_Screen) Pause_Screen->set_active(true);
    if (paused_) return;
    paused_ = true;
    scale_before_pause_ = engine().time.time_scale();
    engine().time.set_time_scale(0);
}

void sceene1::Onclick_pause_Button() {
    if (Pause_Screen) Pause_Screen->set_active(false);
    if (!paused_) return;
    paused_ = false;
    engine().time.set_time_scale(scale_before_pause_);
}

void sceene1::Onclick_Menu() {
    engine().time.set_time_scale(1);
    engine().scenes.load(0);
}
