#pragma once
// Recruit a second member and return to the cave: the player starts where the cave was reached.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

class level7 : public wc::Behaviour {
    WC_CLASS(level7)

    std::string level_Hint;
    wc::Ref<wc::GameObject> player;
    wc::Ref<wc::GameObject> pl_m2;  // the wild member to recruit
    wc::Ref<wc::GameObject> cave;
    wc::Ref<wc::GameObject> already_member;
    int lvl_cntr = 0;  // 0 open, 1 recruited, 2 arrived, 3 clearing, 4 cleared

    void on_start() override;
    void on_update() override;
    wc::Sequence onClear();
};
