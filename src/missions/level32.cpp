/*
 * Runs a mission that is won by counting tagged objects as they go. The start takes the first
 * count, each update passes it through the shared counting helper, and four drops in level_ set
 * Level_is_clear. From there lvl_cntr walks from kOpen to kCleared, so the winning steps run once
 * and the cleared screen follows after a wait.
 */
#include "missions/level32.h"

#include "missions/MissionScreen.h"

WC_REGISTER(level32, wc::Behaviour, "level32") {
    c.field("player_start_position", &level32::player_start_position);
    c.field("Player", &level32::Player);
    c.field("points", &level32::points);
    c.field("Level_is_clear", &level32::Level_is_clear);
    c.field("control_level_", &level32::control_level_);
    c.field("level_Hint", &level32::level_Hint);
    c.field("points_counter", &level32::points_counter);
    c.field("level_", &level32::level_);
    c.field("lvl_cntr", &level32::lvl_cntr);
    c.method("onClear", &level32::onClear);
}

void level32::on_awake() { mission::give_hint_to_text_typer(engine().world, level_Hint); }

void level32::on_start() {
    lvl_cntr = kOpen;
    mission::count_tagged(engine().world, "Eat_points", points);
    points_counter = int(points.size());
    if (playscreen* s = mission::screen(engine().world)) {
        s->objscreenon_byme(6, true);
        s->screen_off(6);
    }
    mission::place_at(Player.get(), player_start_position.get(), true);
}

void level32::on_update() {
    mission::count_drops(engine().world, "Eat_points", "  remaining points", !Level_is_clear, points, points_counter, level_);
    if (level_ >= 4) Level_is_clear = true;
    // A failed play holds lvl_cntr at kOpen, even when four drops have been counted.
    if (Level_is_clear && lvl_cntr == kOpen && !mission::play_failed(engine().world)) lvl_cntr = kWon;
    if (lvl_cntr == kWon) {
        mission::set_objective(engine().world, "Congratulation You Passed");
        if (playscreen* s = mission::screen(engine().world)) s->objscreenon_byme(2, true);
        // Leaving kWon before the next update keeps a second onClear from being started.
        lvl_cntr = kClearing;
        start_sequence(onClear());
    }
}

wc::Sequence level32::onClear() {
    if (playscreen* s = mission::screen(engine().world)) s->loading_bool = true;
    co_await wc::wait_seconds(7.6f);
    // The screen is looked up again because it may have gone during the wait.
    if (playscreen* s = mission::screen(engine().world)) s->Sel_screen(playscreen::kClearedScreen);
    lvl_cntr = kCleared;
}
