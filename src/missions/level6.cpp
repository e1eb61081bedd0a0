/*
 * Wins by distance: every frame the gap between the player and the cave is measured and run_flow
 * is told whether it is 5 units or less. The start places the player and puts one member into the
 * clan, but that member's position plays no part in the test.
 */
#include "missions/level6.h"

#include "missions/MissionScreen.h"
#include "state/StoreKeys.h"

WC_REGISTER(level6, MissionController, "level6") {
    c.field("level_Hint", &level6::level_Hint);
    c.field("lvl_cntr", &level6::lvl_cntr);
    c.field("Cave", &level6::Cave);
    c.field("player", &level6::player);
    c.field("clan_mem", &level6::clan_mem);
    c.field("effect", &level6::effect);
    c.field("player_point_start", &level6::player_point_start);
    c.field("Distance", &level6::Distance);
}

void level6::on_start() {
    mission::place_at(player.get(), player_point_start.get(), false);
    mission::give_hint_to_text_typer(engine().world, level_Hint);
    if (playscreen* s = mission::screen(engine().world)) {
        s->objscreenon_byme(5, true);
        s->screen_off(5);
    }
    mission::join_clan(clan_mem.get());
}

void level6::on_update() {
    if (!player) return;
    // The marker uses its own position, not the cave's, and stays hidden once the player has been
    // within 15 units of it.
    if (effect && mission::distance(player.get(), effect.get()) <= 15) effect->set_active(false);
    // With no cave the flow is not run at all, and Distance keeps its last value.
    if (!Cave) return;
    Distance = mission::distance(player.get(), Cave.get());
    run_flow(Distance <= 5);
}

// level7 reads this key to place its player, so the two missions must agree on it.
void level6::on_won() { mission::save_position(player.get(), keys::kCaveReachedAt); }

void level6::goal_targets(std::vector<GoalTarget>& out) const {
    if (lvl_cntr == kOpen && Cave) out.push_back({Cave.get(), GoalKind::Reach});
}
