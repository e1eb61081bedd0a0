#pragma once
// Wins the predator fight mission when the player eats after the fight: once `fight` has its
// predator beaten, the first of `food` eaten away from then on sets its Level_is_clear.
#include <vector>

#include "missions/level3.h"

class MealAfterFight : public wc::Behaviour {
    WC_CLASS(MealAfterFight)

    wc::Ref<level3> fight;
    std::vector<wc::Ref<wc::GameObject>> food;  // the food points of the mission

    void on_update() override;

private:
    int food_after_fight_ = -1;  // food points left when the fight ended; -1 while it goes on
};
