/*
 * Moves a mission from its goal to the cleared panel, with the current stage kept as a number in
 * the derived mission's own field. One run_flow call can pass from Open through win to Clearing
 * and start onClear, which finishes the job after its wait.
 */
#include "missions/MissionController.h"

#include "missions/MissionScreen.h"

WC_REGISTER(MissionController, wc::Behaviour, "MissionController") { c.method("onClear", &MissionController::onClear); }

MissionStage MissionController::stage() {
    int n = stage_field();
    if (n == numbers_.open) return MissionStage::Open;
    if (n == numbers_.won) return MissionStage::Won;
    if (n == numbers_.clearing) return MissionStage::Clearing;
    if (n == numbers_.cleared) return MissionStage::Cleared;
    // A number that matches no stage is a step of the mission's own: Level1's intro value 0 lands
    // here, so run_flow leaves it alone.
    return MissionStage::Before;
}

void MissionController::run_flow(bool goal_met) {
    if (stage() == MissionStage::Open && goal_met && !mission::play_failed(engine().world)) enter(MissionStage::Won);
    // Tested apart from the goal, so a field set to the won number from elsewhere also runs the
    // ending.
    if (stage() == MissionStage::Won) win();
    playscreen* s = mission::screen(engine().world);
    if (stage() == MissionStage::Clearing && !waiting_ && (!ending_.waits_for_loading || (s && !s->loading_bool))) {
        // The stage stays Clearing during the wait, so without this flag every frame would start
        // another onClear.
        waiting_ = true;
        on_clearing();
        start_sequence(onClear());
    }
}

// A mission whose Won has no number of its own goes through it here, at once.
void MissionController::enter(MissionStage stage) {
    if (stage == MissionStage::Won && numbers_.won == kNoNumber) return win();
    int n = stage == MissionStage::Won        ? numbers_.won
            : stage == MissionStage::Clearing ? numbers_.clearing
                                              : numbers_.cleared;
    if (n != kNoNumber) stage_field() = n;
}

void MissionController::win() {
    mission::set_objective(engine().world, ending_.text);
    if (playscreen* s = mission::screen(engine().world))
        s->objscreenon_byme(ending_.display_seconds, ending_.display_over_empty);
    on_won();
    enter(MissionStage::Clearing);
}

wc::Sequence MissionController::onClear() {
    // Raised only after run_flow has tested the flag, so a mission such as Level2, which both
    // waits for loading and raises it, does not block itself.
    if (ending_.raises_loading)
        if (playscreen* s = mission::screen(engine().world)) s->loading_bool = true;
    co_await wc::wait_seconds(ending_.clear_after);
    if (playscreen* s = mission::screen(engine().world)) s->Sel_screen(playscreen::Panel::Cleared);
    on_cleared();
    enter(MissionStage::Cleared);
}
