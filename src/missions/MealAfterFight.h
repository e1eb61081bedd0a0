#pragma once
// Wins the predator fight mission when the player eats after the fight: once `fight` has its
// predator beaten, the first meal begun from then on, at any food, sets its Level_is_clear.
#include "missions/level3.h"

class MealAfterFight : public wc::Behaviour {
    WC_CLASS(MealAfterFight)

    wc::Ref<level3> fight;

    void on_update() override;

private:
    int meals_at_fight_end_ = -1;  // -1 while the fight goes on
};
