/*
 * Turns the disappearance of tagged objects into mission progress. on_start takes the first count,
 * on_update lets count_drops compare against it and raise level_, and the fourth drop sets
 * Level_is_clear for run_flow. The points list kept by that counting also supplies goal_targets.
 */
#include "missions/level32.h"

#include "missions/MissionScreen.h"

WC_REGISTER(level32, MissionController, "level32") {
    c.field("player_start_position", &level32::player_start_position);
    c.field("Player", &level32::Player);
    c.field("points", &level32::points);
    c.field("Level_is_clear", &level32::Level_is_clear);
    c.field("level_Hint", &level32::level_Hint);
    c.field("points_counter", &level32::points_counter);
    c.field("level_", &level32::level_);
    c.field("lvl_cntr", &level32::lvl_cntr);
}

// The hint is handed over here, ahead of on_start, because the typer copies its message when its
// typing begins and ignores later changes.
void level32::on_awake() { mission::give_hint_to_text_typer(engine().world, level_Hint); }

void level32::on_start() {
    lvl_cntr = kOpen;
    mission::count_tagged(engine().world, "Eat_points", points);
    // This is the starting count that later drops are measured from, so it has to be taken before
    // the first on_update.
    points_counter = int(points.size());
    if (playscreen* s = mission::screen(engine().world)) {
        s->objscreenon_byme(6, true);
        s->screen_off(6);
    }
    mission::place_at(Player.get(), player_start_position.get(), true);
}

void level32::on_update() {
    mission::count_drops(engine().world, "Eat_points", "  remaining points", !Level_is_clear, points, points_counter,
                         level_);
    // Set before run_flow so that the fourth drop counts in the same frame. The flag is not
    // cleared again here.
    if (level_ >= 4) Level_is_clear = true;
    run_flow(Level_is_clear);
}

void level32::goal_targets(std::vector<GoalTarget>& out) const {
    if (lvl_cntr != kOpen) return;
    for (const auto& point : points)
        if (point) out.push_back({point.get(), GoalKind::Reach});
}
