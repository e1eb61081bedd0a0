/*
 * Runs a mission in two steps held in lvl_cntr: recruit a member, then come back to the cave.
 * on_update makes the first step itself by moving kRecruiting to kRecruited, and leaves the later
 * ones to run_flow. goal_targets follows the same number, so the marked goal changes together with
 * the objective.
 */
#include "missions/level7.h"

#include "creatures/player_clan_members.h"
#include "missions/MissionScreen.h"
#include "state/StoreKeys.h"

WC_REGISTER(level7, MissionController, "level7") {
    c.field("level_Hint", &level7::level_Hint);
    c.field("player", &level7::player);
    c.field("pl_m2", &level7::pl_m2);
    c.field("cave", &level7::cave);
    c.field("already_member", &level7::already_member);
    c.field("lvl_cntr", &level7::lvl_cntr);
}

void level7::on_start() {
    mission::join_clan(already_member.get());
    // level6 stores this position when its player reaches the cave.
    mission::restore_position(player.get(), keys::kCaveReachedAt);
    mission::give_hint_to_text_typer(engine().world, level_Hint);
    if (playscreen* s = mission::screen(engine().world)) {
        s->objscreenon_byme(5, true);
        s->screen_off(5);
    }
}

void level7::on_update() {
    playscreen* s = mission::screen(engine().world);
    if (!player || !s) return;
    auto* member = pl_m2 ? pl_m2->get_component<player_clan_members>() : nullptr;
    // The stage test makes this happen once; iswithplayer alone would repeat the objective and
    // panel every frame.
    if (member && member->iswithplayer && lvl_cntr == kRecruiting) {
        mission::set_objective(engine().world, "return to cave");
        s->objscreenon_byme(2, false);
        lvl_cntr = kRecruited;
    }
    // The player starts where the cave was reached, so this condition can hold from the first
    // frame. The numbers given to the controller begin at kRecruited, which leaves kRecruiting
    // outside its own stages.
    run_flow(cave && mission::distance(player.get(), cave.get()) <= 10);
}

// The member to recruit, then the cave.
void level7::goal_targets(std::vector<GoalTarget>& out) const {
    if (lvl_cntr == kRecruiting && pl_m2) out.push_back({pl_m2.get(), GoalKind::Fight});
    else if (lvl_cntr == kRecruited && cave) out.push_back({cave.get(), GoalKind::Reach});
}
