#include "missions/level7.h"

#include "creatures/player_clan_members.h"
#include "missions/MissionScreen.h"
#include "state/StoreKeys.h"

WC_REGISTER(level7, wc::Behaviour, "level7") {
    c.field("level_Hint", &level7::level_Hint);
    c.field("player", &level7::player);
    c.field("pl_m2", &level7::pl_m2);
    c.field("cave", &level7::cave);
    c.field("already_member", &level7::already_member);
    c.field("lvl_cntr", &level7::lvl_cntr);
    c.method("onClear", &level7::onClear);
}

void level7::on_start() {
    mission::join_clan(already_member.get());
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
    if (member && member->iswithplayer && lvl_cntr == kOpen) {
        mission::set_objective(engine().world, "return to cave");
        s->objscreenon_byme(2, false);
        lvl_cntr = kRecruited;
    }
    if (lvl_cntr == kRecruited && cave && mission::distance(player.get(), cave.get()) <= 10 && !mission::play_failed(engine().world)) {
        lvl_cntr = kArrived;
        mission::set_objective(engine().world, "Congratulation You Passed");
        s->objscreenon_byme(4, true);
        lvl_cntr = kClearing;
        start_sequence(onClear());
    }
}

wc::Sequence level7::onClear() {
    co_await wc::wait_seconds(6);
    if (playscreen* s = mission::screen(engine().world)) s->Sel_screen(playscreen::kClearedScreen);
    lvl_cntr = kCleared;
}
