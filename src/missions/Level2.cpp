#include "missions/Level2.h"

#include "missions/MissionScreen.h"
#include "state/StoreKeys.h"

WC_REGISTER(Level2, MissionController, "Level2") {
    c.field("level_complete_position", &Level2::level_complete_position);
    c.field("position", &Level2::position);
    c.field("effect_last", &Level2::effect_last);
    c.field("level_Hint", &Level2::level_Hint);
    c.field("level_compl_dis", &Level2::level_compl_dis);
    c.field("level2", &Level2::level2);
    c.field("Cameraa", &Level2::Cameraa);
    c.field("Level_complete", &Level2::Level_complete);
    c.field("lvl_cnt", &Level2::lvl_cnt);
}

void Level2::on_start() {
    if (Cameraa) Cameraa->set_active(false);
    if (effect_last) effect_last->set_active(true);
    if (playscreen* s = mission::screen(engine().world)) {
        s->objscreenon_byme(5, true);
        s->screen_off(5);
    }
    place_player();
    mission::give_hint_to_text_typer(engine().world, level_Hint);
}

// The animal starts where the escape mission was won, unless that lies at the meeting place
// already: the mission would clear itself. It then starts where the scene put it.
void Level2::place_player() {
    if (!position) return;
    wc::Vec3 scene_start = position->transform().local_position();
    mission::restore_position(position.get(), keys::kEscapedAt);
    if (level_complete_position && mission::distance(position.get(), level_complete_position.get()) <= kArrival)
        position->transform().set_local_position(scene_start);
}

void Level2::on_update() {
    playscreen* s = mission::screen(engine().world);
    if (!position || !level_complete_position || !s) return;
    level_compl_dis = mission::distance(position.get(), level_complete_position.get());
    run_flow(level_compl_dis <= kArrival);
}

// The meeting place's cut-scene plays through the wait for the cleared panel.
void Level2::on_won() {
    if (effect_last) effect_last->set_active(false);
    if (Cameraa) Cameraa->set_active(true);
    if (level2) level2->play();
    Level_complete = true;
}

void Level2::goal_targets(std::vector<GoalTarget>& out) const {
    if (!Level_complete && level_complete_position) out.push_back({level_complete_position.get(), GoalKind::Reach});
}
