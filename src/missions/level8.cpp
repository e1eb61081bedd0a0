/*
 * Counts a group of tagged animals down to a win. on_start adds three clan members and takes the
 * first count of leopards; on_update has count_drops refresh the list and raise level_, and tells
 * run_flow once three drops are reached. While the mission is open, goal_targets offers the
 * animals still in that list.
 */
#include "missions/level8.h"

#include "creatures/Combat.h"
#include "missions/MissionScreen.h"

WC_REGISTER(level8, MissionController, "level8") {
    c.field("level_Hint", &level8::level_Hint);
    c.field("lvl_cntr", &level8::lvl_cntr);
    c.field("points_counter", &level8::points_counter);
    c.field("Clan_mem", &level8::Clan_mem);
    c.field("animals", &level8::animals);
    c.field("starting_point", &level8::starting_point);
    c.field("player", &level8::player);
    c.field("clan_1", &level8::clan_1);
    c.field("clan_2", &level8::clan_2);
    c.field("level_", &level8::level_);
}

void level8::on_start() {
    mission::place_at(player.get(), starting_point.get(), true);
    mission::join_clan(clan_1.get());
    mission::join_clan(clan_2.get());
    mission::give_hint_to_text_typer(engine().world, level_Hint);
    if (playscreen* s = mission::screen(engine().world)) {
        s->objscreenon_byme(5, true);
        s->screen_off(5);
    }
    // The count taken here is the baseline for count_drops. With three leopards points_counter
    // starts at 3, and level_ has to climb from 0 to 3.
    mission::count_tagged(engine().world, kLeopardTag, animals);
    points_counter = int(animals.size());
    mission::join_clan(Clan_mem.get());
}

void level8::on_update() {
    mission::count_drops(engine().world, kLeopardTag, "  remaining Animals", true, animals, points_counter, level_);
    // The test is on drops, not on an empty list, so leopards beyond the third need not be hunted.
    run_flow(level_ >= 3);
}

void level8::goal_targets(std::vector<GoalTarget>& out) const {
    if (lvl_cntr != kOpen) return;
    // An animal may have vanished since the list was made, so empty references are skipped.
    for (const auto& animal : animals)
        if (animal) out.push_back({animal.get(), GoalKind::Fight});
}
