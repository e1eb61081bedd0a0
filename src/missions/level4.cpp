/*
 * Watches one creature's iswithplayer flag and passes it to the mission flow as the winning
 * condition. The hooks below leave the results behind: the player's position on winning, a stored
 * recruitment mark while clearing, and a reset attack flag at the end.
 */
#include "missions/level4.h"

#include "creatures/player_clan_members.h"
#include "missions/MissionScreen.h"
#include "player/ThirdPersonCharacter.h"
#include "state/StoreKeys.h"

WC_REGISTER(level4, MissionController, "level4") {
    c.field("level_Hint", &level4::level_Hint);
    c.field("player_member", &level4::player_member);
    c.field("player", &level4::player);
    c.field("lvl_cntr", &level4::lvl_cntr);
    c.field("effect", &level4::effect);
}

void level4::on_start() {
    mission::give_hint_to_text_typer(engine().world, level_Hint);
    if (playscreen* s = mission::screen(engine().world)) {
        s->objscreenon_byme(5, true);
        s->screen_off(5);
    }
}

void level4::on_update() {
    playscreen* s = mission::screen(engine().world);
    // Without a player, a member or a screen, run_flow is not called either, so the mission stands
    // still until all three exist.
    if (!player || !player_member || !s) return;
    // The marker goes at 11 units or nearer and is not switched on again when the player walks
    // away.
    if (effect && mission::distance(player.get(), player_member.get()) <= 11) effect->set_active(false);
    auto* member = player_member->get_component<player_clan_members>();
    // A member object without the player_clan_members component counts as not recruited.
    run_flow(member && member->iswithplayer);
}

void level4::on_won() { mission::save_position(player.get(), keys::kRecruitedAt); }

void level4::on_clearing() { engine().prefs.set(keys::kMemberRecruited, 1); }

// attack2 is static, so its value belongs to no single character and would outlast this mission if
// left set.
void level4::on_cleared() { ThirdPersonCharacter::attack2 = false; }

void level4::goal_targets(std::vector<GoalTarget>& out) const {
    if (lvl_cntr == kOpen && player_member) out.push_back({player_member.get(), GoalKind::Fight});
}
