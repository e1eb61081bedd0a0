#include "CoreContent.h"

namespace wc::test {

using SchedulerTest = CoreEngineTest;

TEST_F(SchedulerTest, TenthLetterComesNineFramesAndOnePointEightSecondsAfterTheFirst) {
    auto* letters = make<Letters>("writer");
    frames(1);
    letters->start_sequence(letters->Write());
    EXPECT_EQ(letters->text, "a");  // runs to its first wait at once
    frames(200);
    ASSERT_GE(letters->times.size(), 10u);
    EXPECT_EQ(letters->frames[9] - letters->frames[0], 9u + 108u);  // 9 single frames + 9 x 12 frames of 0.2 s
    EXPECT_NEAR(letters->times[9] - letters->times[0], 1.8 + 9.0 / 60.0, 1e-9);
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsScaledWaitsAndDelayedCallsButNotRealtimeWaits) {
    auto* scaled = make<Letters>("scaled");
    auto* realtime = make<Letters>("realtime");
    auto* caller = make<Recorder>("caller");
    frames(1);
    scaled->start_sequence(scaled->Tick(0.1, false));
    realtime->start_sequence(realtime->Tick(0.1, true));
    caller->invoke("Count", 0.1f);
    e().time.set_time_scale(0);
    frames(60);
    EXPECT_EQ(scaled->text, "");
    EXPECT_EQ(caller->counter, 0);
    EXPECT_EQ(realtime->text.size(), 10u);  // 1 s of real time in 0.1 s waits
    e().time.set_time_scale(1);
    frames(7);
    EXPECT_EQ(scaled->text, ".");
    EXPECT_EQ(caller->counter, 1);
}

TEST_F(SchedulerTest, DelayedCallsRunInDueOrderThenSchedulingOrderAndCanBeCancelled) {
    auto* a = make<Recorder>("a");
    frames(1);
    a->invoke("Count", 0.5f);
    a->invoke("Count", 0.1f);
    a->invoke("Missing", 0.1f);
    EXPECT_TRUE(a->is_invoking("Count"));
    frames(10);
    EXPECT_EQ(a->counter, 1);
    EXPECT_TRUE(e().log.contains("has no method \"Missing\""));
    a->cancel_invoke("Count");
    EXPECT_FALSE(a->is_invoking("Count"));
    frames(60);
    EXPECT_EQ(a->counter, 1);
    a->invoke_repeating("Count", 0, 0.5f);
    frames(61);  // due at once, then at 0.5 s and 1.0 s
    EXPECT_EQ(a->counter, 4);
}

TEST_F(SchedulerTest, DeactivationStopsSequencesAndDisablingDoesNot) {
    auto* on_hidden = make<Letters>("hidden");
    auto* on_disabled = make<Letters>("disabled");
    frames(1);
    on_hidden->start_sequence(on_hidden->Tick(0.05, false));
    on_disabled->start_sequence(on_disabled->Tick(0.05, false));
    on_hidden->game_object().set_active(false);
    on_disabled->set_enabled(false);
    EXPECT_EQ(on_hidden->live_sequence_count(), 0);
    frames(30);
    EXPECT_EQ(on_hidden->text, "");
    EXPECT_EQ(on_disabled->text.size(), 10u);
    on_hidden->game_object().set_active(true);
    frames(30);
    EXPECT_EQ(on_hidden->text, "");  // a stopped sequence does not come back
}

TEST_F(SchedulerTest, DestroyingTheObjectEndsItsSequences) {
    auto* letters = make<Letters>("writer");
    frames(1);
    letters->start_sequence(letters->Tick(0.05, false));
    EXPECT_EQ(e().scheduler.live_sequences(), 1u);
    e().world.destroy(&letters->game_object());
    frames(1);
    EXPECT_EQ(e().scheduler.live_sequences(), 0u);
    frames(10);
}

}  // namespace wc::test

namespace wc::test {

// A repeating call that cancels itself (by name, or by the method for a call the code made), and
// waits given as floats, which lie a little above their decimal.
class SelfCancelling : public Behaviour {
    WC_CLASS(SelfCancelling)
    int calls = 0;
    void Tick() {
        if (++calls == 2) cancel_invoke("Tick");
    }
    void TypedTick() {
        if (++calls == 2) cancel_invoke<&SelfCancelling::TypedTick>();
    }
};

// Delayed calls made by name and by method, journalled in the order they are made.
class Caller : public Behaviour {
    WC_CLASS(Caller)
    std::string calls;
    void A() { calls += 'a'; }
    void B() { calls += 'b'; }
};

}  // namespace wc::test

WC_REGISTER(wc::test::SelfCancelling, wc::Behaviour, "SelfCancelling") { c.method("Tick", &wc::test::SelfCancelling::Tick); }
WC_REGISTER(wc::test::Caller, wc::Behaviour, "Caller") {
    c.method("A", &wc::test::Caller::A);
    c.method("B", &wc::test::Caller::B);
}

namespace wc::test {

TEST_F(SchedulerTest, ARepeatingCallCancelledFromInsideStops) {
    struct Case {
        const char* form;
        void (*start)(SelfCancelling&);
        bool (*pending)(const SelfCancelling&);
    } cases[] = {
        {"by name", [](SelfCancelling& s) { s.invoke_repeating("Tick", 0, 0.1f); },
         [](const SelfCancelling& s) { return s.is_invoking("Tick"); }},
        {"by method", [](SelfCancelling& s) { s.invoke_repeating<&SelfCancelling::TypedTick>(0, 0.1f); },
         [](const SelfCancelling& s) { return s.is_invoking<&SelfCancelling::TypedTick>(); }},
    };
    for (const Case& c : cases) {
        auto* s = make<SelfCancelling>(c.form);
        c.start(*s);
        frames(60);
        EXPECT_EQ(s->calls, 2) << c.form;
        EXPECT_FALSE(c.pending(*s)) << c.form;
    }
}

TEST_F(SchedulerTest, CallsByNameAndByMethodShareOneOrderAndEachFormIsCancelledByItsOwnKey) {
    auto* c = make<Caller>("caller");
    frames(1);
    c->invoke("B", 0.1f);
    c->invoke<&Caller::A>(0.1f);  // due with the named call, scheduled after it
    c->invoke<&Caller::B>(0.05f);
    frames(10);
    EXPECT_EQ(c->calls, "bba");

    c->calls.clear();
    c->invoke("A", 0.1f);
    c->invoke<&Caller::A>(0.1f);
    c->invoke<&Caller::B>(0.1f);
    c->cancel_invoke("A");  // the call by name only
    EXPECT_FALSE(c->is_invoking("A"));
    EXPECT_TRUE(c->is_invoking<&Caller::A>());
    c->cancel_invoke<&Caller::B>();
    EXPECT_FALSE(c->is_invoking<&Caller::B>());
    frames(10);
    EXPECT_EQ(c->calls, "a");

    c->invoke("A", 0.1f);
    c->invoke_repeating<&Caller::B>(0.1f, 0.1f);
    EXPECT_TRUE(c->is_invoking());
    c->cancel_invoke();  // both forms
    EXPECT_FALSE(c->is_invoking());
    frames(30);
    EXPECT_EQ(c->calls, "a");
}

TEST_F(SchedulerTest, ACallByAMethodOfAnotherClassIsReportedNotMade) {
    auto* r = make<Recorder>("recorder");
    r->invoke_repeating<&Caller::A>(0.1f, 0.1f);
    frames(30);
    EXPECT_TRUE(e().log.contains("delayed call: the method is not one of Recorder's"));
    EXPECT_FALSE(r->is_invoking());  // and it does not come back
}

TEST_F(SchedulerTest, AFloatDurationEndsInTheFrameItsDecimalValueNames) {
    auto* letters = make<Letters>("writer");
    frames(1);
    const float seconds = 0.2f;  // 0.2000000030 as a float
    letters->start_sequence(letters->Tick(seconds, false));
    frames(11);
    EXPECT_EQ(letters->text, "");
    frames(1);
    EXPECT_EQ(letters->text, ".");  // twelve frames of 1/60 s
}

// Two engines alive at once (a tool beside the game, a test beside another): a behaviour's sequences
// and delayed calls live on its own engine's scheduler and follow that engine's frames only.
TEST(SchedulerOfItsEngine, SequencesAndCallsRunOnTheEngineOfTheirObject) {
    Engine first(core_config()), second(core_config());
    auto* letters = first.world.create("writer")->add_component<Letters>();
    auto* caller = first.world.create("caller")->add_component<Recorder>();
    first.step(1.0 / 60);
    letters->start_sequence(letters->Tick(0.2, false));
    caller->invoke("Count", 0.2f);
    EXPECT_EQ(first.scheduler.live_sequences(), 1u);
    EXPECT_EQ(second.scheduler.live_sequences(), 0u);
    for (int i = 0; i < 12; ++i) second.step(1.0 / 60);
    EXPECT_EQ(letters->text, "");
    EXPECT_EQ(caller->counter, 0);
    for (int i = 0; i < 12; ++i) first.step(1.0 / 60);
    EXPECT_EQ(letters->text, ".");
    EXPECT_EQ(caller->counter, 1);
}

}  // namespace wc::test
