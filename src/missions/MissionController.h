#pragma once
// The end every mission shares. Each frame a mission says whether its goal is met; once it is, while
// the play has not failed, the flow says so on the objective line with a display on the play screen,
// waits, shows the cleared panel and ends cleared. A mission keeps only its goal, its own steps
// before the goal and the numbers its stage field holds for each stage of the flow (content and
// scenarios set and read those numbers).
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "playflow/MissionGoal.h"

enum class MissionStage {
    Before,    // a step of the mission's own, before the flow's
    Open,      // the goal is not met yet
    Won,       // met: the objective line and the display come next
    Clearing,  // the wait for the cleared panel (it may first wait for a loading panel)
    Cleared,
};

class MissionController : public wc::Behaviour, public MissionGoal {
    WC_CLASS(MissionController)

    // What the mission's stage field holds in each stage; kNoNumber for a stage the mission passes
    // through within the frame it enters it, or never leaves.
    static constexpr int kNoNumber = -1;
    struct StageNumbers {
        int open, won, clearing, cleared;
    };
    struct Ending {
        const char* text;         // the objective line once the goal is met
        float display_seconds;    // how long the play screen's objective display stays
        bool display_over_empty;  // over an empty screen, or over play
        float clear_after;        // from the start of the wait to the cleared panel
        // The play screen's loading flag: raised for the wait (a result is coming), and whether the
        // wait starts only once it is down.
        bool raises_loading = false;
        bool waits_for_loading = false;
    };
    static constexpr const char* kPassed = "Congratulation You Passed";

    MissionStage stage();
    // The wait for the cleared panel.
    wc::Sequence onClear();

protected:
    MissionController(StageNumbers numbers, Ending ending) : numbers_(numbers), ending_(ending) {}
    // The mission's stage field.
    virtual int& stage_field() = 0;
    // Called from the mission's on_update, after its own steps.
    void run_flow(bool goal_met);
    virtual void on_won() {}       // the goal is met: what the mission adds to the flow's end
    virtual void on_clearing() {}  // the wait starts
    virtual void on_cleared() {}   // the cleared panel is asked for

private:
    void win();
    void enter(MissionStage stage);
    StageNumbers numbers_;
    Ending ending_;
    bool waiting_ = false;  // the wait has started
};
