#pragma once
// The play side of the second carousel: shows the character stored under "players", places a copy
// of it here, and offers a pause panel with the way back to the menu. The game holds while the
// pause panel is up.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

class sceene1 : public wc::Behaviour {
    WC_CLASS(sceene1)

    std::vector<wc::Ref<wc::GameObject>> Players;  // in the carousel's order
    wc::Ref<wc::GameObject> Pause_Screen;

    void on_start() override;

    void Onclick_Pause();
    void Onclick_pause_Button();
    void Onclick_Menu();

private:
    bool paused_ = false;
    float scale_before_pause_ = 1;
};
