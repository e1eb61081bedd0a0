/*
 * Remembers the player's meal count on the first update after the fight ends, and clears the fight
 * mission once that count rises.
 */
#include "missions/MealAfterFight.h"

#include "player/PlayerScript.h"

WC_REGISTER(MealAfterFight, wc::Behaviour, "MealAfterFight") { c.field("fight", &MealAfterFight::fight); }

void MealAfterFight::on_update() {
    if (!fight || !fight->Enemy_Is_dead || fight->Level_is_clear || !fight->player) return;
    auto* eater = fight->player->get_component<PlayerScript>();
    if (!eater) return;
    // If 4 meals were begun by then, 4 is stored and the fifth clears the mission.
    if (meals_at_fight_end_ < 0) meals_at_fight_end_ = eater->meals();
    else if (eater->meals() > meals_at_fight_end_) fight->Level_is_clear = true;
}
