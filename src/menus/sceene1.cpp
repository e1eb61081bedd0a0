#include "menus/sceene1.h"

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
    int chosen = e.prefs.get_int("players");
    for (size_t i = 0; i < Players.size(); ++i) {
        GameObject* character = Players[i].get();
        if (!character) continue;
        bool is_chosen = int(i) == chosen;
        character->set_active(is_chosen);
        if (is_chosen) e.world.instantiate(*character, transform().position(), transform().rotation());
    }
}

void sceene1::Onclick_Pause() {
    if (Pause_Screen) Pause_Screen->set_active(true);
}

void sceene1::Onclick_pause_Button() {
    if (Pause_Screen) Pause_Screen->set_active(false);
}

void sceene1::Onclick_Menu() { engine().scenes.load(0); }
