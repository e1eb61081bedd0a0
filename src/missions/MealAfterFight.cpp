/*
 * Remembers how much food is left once the fight is won, then clears the mission when a later
 * count is lower.
 */
#include "missions/MealAfterFight.h"

WC_REGISTER(MealAfterFight, wc::Behaviour, "MealAfterFight") {
    c.field("fight", &MealAfterFight::fight);
    c.field("food", &MealAfterFight::food);
}

void MealAfterFight::on_update() {
    if (!fight || !fight->Enemy_Is_dead || fight->Level_is_clear) return;
    int left = 0;
    for (auto& f : food)
        if (f) ++left;
    // Food eaten during the fight doesn't count: with 4 left at its end, the drop to 3 wins.
    if (food_after_fight_ < 0) food_after_fight_ = left;
    else if (left < food_after_fight_) fight->Level_is_clear = true;
}
