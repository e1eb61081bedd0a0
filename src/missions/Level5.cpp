/*
 * Measures a hunt by how many tagged animals disappear. Start-up takes the first count, and each
 * update turns later decreases into a running total, whose reaching three is the goal passed to
 * the shared flow.
 */
#include "missions/Level5.h"

#include "creatures/Combat.h"
#include "missions/MissionScreen.h"
#include "state/StoreKeys.h"

WC_REGISTER(Level5, MissionController, "Level5") {
    c.field("level_Hint", &Level5::level_Hint);
    c.field("lvl_cntr", &Level5::lvl_cntr);
    c.field("points_counter", &Level5::points_counter);
    c.field("Clan_mem", &Level5::Clan_mem);
    c.field("player", &Level5::player);
    c.field("animals", &Level5::animals);
    c.field("level_", &Level5::level_);
}

void Level5::on_awake() {
    mission::restore_position(player.get(), keys::kRecruitedAt);
    mission::give_hint_to_text_typer(engine().world, level_Hint);
    if (playscreen* s = mission::screen(engine().world)) s->objscreenon_byme(5, true);
}

void Level5::on_start() {
    mission::count_tagged(engine().world, kWolfTag, animals);
    // This is the baseline for the drops: left at 0, no later count could be below it and nothing
    // would be counted.
    points_counter = int(animals.size());
    mission::join_clan(Clan_mem.get());
    if (playscreen* s = mission::screen(engine().world)) s->screen_off(5);
}

void Level5::on_update() {
    mission::count_drops(engine().world, kWolfTag, "  remaining Animals", true, animals, points_counter, level_);
    // With 5 animals at the start, counts of 4 and then 2 bring level_ to 1 and then 3, which
    // meets the goal.
    run_flow(level_ >= 3);
}

void Level5::goal_targets(std::vector<GoalTarget>& out) const {
    if (lvl_cntr != kOpen) return;
    for (const auto& animal : animals)
        if (animal) out.push_back({animal.get(), GoalKind::Fight});
}
