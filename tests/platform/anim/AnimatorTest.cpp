#include <functional>

#include "fixtures/EngineFixture.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/MeshRenderer.h"

namespace wc::test {

// Takes the root motion, as a character that turns it into a body velocity does.
class MotionTaker : public Behaviour {
    WC_CLASS(MotionTaker)
    Vec3 received{0};
    void on_animator_move() override { received += get_component<Animator>()->delta_position(); }
};
WC_REGISTER(MotionTaker, Behaviour, "MotionTaker") {}

class AnimatorTest : public EngineOnDataTest {
protected:
    Animator* animator(const char* controller_json, const std::string& name = "animal") {
        std::string error;
        ControllerPtr c = AnimatorController::parse(nlohmann::json::parse(controller_json), "test", error);
        EXPECT_TRUE(c) << error;
        Animator* a = make<Animator>(name);
        a->controller = c;
        return a;
    }
    // Advances scaled time by whole frames of 1/60 s.
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
};

const char* kAttack = R"({
  "parameters": {"attack": false},
  "layers": [{"default": "Idle", "states": [
      {"name": "Idle", "clip": {"motion": "idle", "length": 1}},
      {"name": "Attack", "clip": {"motion": "bite", "length": 1}}],
    "transitions": [
      {"from": "Idle", "to": "Attack", "conditions": ["attack"], "exit_time": 0.5},
      {"from": "Attack", "to": "Idle", "exit_time": 1}]}]})";

TEST_F(AnimatorTest, ATransitionWaitsForItsConditionAndItsExitTime) {
    Animator* a = animator(kAttack);
    seconds(0.2);
    a->set_bool("attack", true);
    seconds(0.25);  // 0.45 of the looping idle: the condition holds, the exit point is still ahead
    EXPECT_EQ(a->current_state_name(), "Idle");
    seconds(0.1);
    EXPECT_EQ(a->current_state_name(), "Attack");

    a->set_bool("attack", false);
    seconds(0.9);
    EXPECT_EQ(a->current_state_name(), "Attack");  // the one-off attack plays through first
    seconds(0.2);
    EXPECT_EQ(a->current_state_name(), "Idle");

    // A condition that comes true after the exit point waits for the next loop to pass it.
    seconds(0.7);
    a->set_bool("attack", true);
    seconds(0.5);
    EXPECT_EQ(a->current_state_name(), "Idle");
    seconds(0.4);
    EXPECT_EQ(a->current_state_name(), "Attack");
}

TEST_F(AnimatorTest, ATransitionNeverFiresBeforeItsConditionHolds) {
    Animator* a = animator(kAttack);
    seconds(3);
    EXPECT_EQ(a->current_state_name(), "Idle");
}

TEST_F(AnimatorTest, DampedSetFloatEasesTowardTheTargetAndReachesIt) {
    Animator* a = animator(R"({"parameters": {"Forward": 0}, "layers": [{"states": [{"name": "Idle"}]}]})");
    const float dt = 1.0f / 60;
    float last = 0;
    std::vector<float> values;
    for (int i = 0; i < 60; ++i) {
        a->set_float("Forward", 1, 0.1f, dt);
        float v = a->get_float("Forward");
        EXPECT_GE(v, last);  // rises without ever turning back
        EXPECT_LE(v, 1.0f);  // nor overshooting
        last = v;
        values.push_back(v);
    }
    // A critically damped spring of 0.1 s is 1 - (1 + 2)e^-2 = 59 % of the way after 0.1 s.
    EXPECT_NEAR(values[5], 0.594f, 0.03f);
    EXPECT_GT(values[1], 0.0f);
    EXPECT_NEAR(values.back(), 1.0f, 1e-4f);

    // A zero frame time holds the value; a zero damping time sets it.
    a->set_float("Forward", 0, 0.1f, 0);
    EXPECT_EQ(a->get_float("Forward"), values.back());
    a->set_float("Forward", 0.25f, 0, dt);
    EXPECT_EQ(a->get_float("Forward"), 0.25f);
}

TEST_F(AnimatorTest, NormalisedTimeWrapsForLoopsAndStopsAtTheEndOfOneOffs) {
    Animator* a = animator(R"({"parameters": {}, "layers": [
        {"states": [{"name": "Walk", "clip": {"motion": "walk", "length": 1}}]},
        {"states": [{"name": "Die", "clip": {"motion": "die", "length": 1}}]}]})");
    seconds(2.5);
    EXPECT_NEAR(a->normalized_time(0), 0.5f, 1e-3f);
    EXPECT_NEAR(a->normalized_time(1), 1.0f, 1e-6f);
    a->speed = 2;
    seconds(0.3);
    EXPECT_NEAR(a->normalized_time(0), 0.1f, 1e-3f);  // 0.5 + 2 x 0.3, wrapped
}

TEST_F(AnimatorTest, RootMotionScalesWithThePlaybackSpeed) {
    const float speeds[] = {1, 1.5f, 3};
    float distances[3];
    for (int i = 0; i < 3; ++i) {
        Animator* a = animator(R"({"layers": [{"states": [{"name": "Walk", "clip": "walk"}]}]})",
                               "walker" + std::to_string(i));
        a->speed = speeds[i];
        a->transform().set_euler_angles({0, 90, 0});  // facing +X
        seconds(1);
        distances[i] = a->transform().position().x;
        EXPECT_NEAR(a->transform().position().z, 0, 1e-4f);
        e().world.destroy_immediate(&a->game_object());
    }
    EXPECT_GT(distances[0], 1.0f);  // the built-in walk carries its animal forward
    EXPECT_NEAR(distances[1] / distances[0], 1.5f, 1e-3f);
    EXPECT_NEAR(distances[2] / distances[0], 3.0f, 1e-3f);
}

TEST_F(AnimatorTest, ABehaviourThatTakesTheRootMotionLeavesTheTransformToIt) {
    Animator* a = animator(R"({"layers": [{"states": [{"name": "Walk", "clip": "walk"}]}]})");
    auto* taker = a->game_object().add_component<MotionTaker>();
    seconds(1);
    EXPECT_EQ(a->transform().position(), Vec3(0));
    EXPECT_NEAR(taker->received.z, 1.4f, 0.05f);

    a->apply_root_motion = false;
    taker->set_enabled(false);
    seconds(1);
    EXPECT_EQ(a->transform().position(), Vec3(0));  // nobody took it and the animator may not apply it
}

TEST_F(AnimatorTest, ASwitchedOffAnimatorHoldsAndGoesOnWhenSwitchedBackOn) {
    Animator* a = animator(R"({"layers": [{"states": [{"name": "Walk", "clip": {"motion": "walk", "length": 1}}]}]})");
    seconds(0.25);
    a->set_enabled(false);
    seconds(0.25);
    a->set_enabled(true);
    a->game_object().set_active(false);
    seconds(0.25);
    EXPECT_NEAR(a->normalized_time(), 0.25f, 1e-3f);
    a->game_object().set_active(true);
    seconds(0.25);
    EXPECT_NEAR(a->normalized_time(), 0.5f, 1e-3f);
    Animator* copy = e().world.instantiate(a->game_object())->get_component<Animator>();
    seconds(0.25);
    EXPECT_NEAR(copy->normalized_time(), 0.75f, 1e-3f);  // a copy runs on its own
    EXPECT_NEAR(a->normalized_time(), 0.75f, 1e-3f);
}

TEST_F(AnimatorTest, AtTimeScaleZeroNothingMoves) {
    Animator* a = animator(kAttack);
    a->set_bool("attack", true);
    e().time.set_time_scale(0);
    seconds(2);
    EXPECT_EQ(a->current_state_name(), "Idle");
    EXPECT_EQ(a->normalized_time(), 0.0f);
}

TEST_F(AnimatorTest, ABlendStateMixesItsMotionsByItsParameter) {
    Animator* a = animator(R"({"parameters": {"Forward": 0}, "layers": [{"states": [{"name": "Grounded",
        "blend": {"parameter": "Forward", "motions": [[0, "idle"], [1, {"motion": "run", "root_speed": 4}]]}}]}]})");
    a->set_float("Forward", 0.5f);
    seconds(1);
    EXPECT_NEAR(a->transform().position().z, 2.0f, 0.01f);
}

TEST_F(AnimatorTest, AnUnknownParameterIsReportedOnceAndIgnored) {
    Animator* a = animator(kAttack);
    a->set_bool("atack", true);
    a->set_bool("atack", true);
    a->set_float("attack", 1);  // a bool, not a float
    EXPECT_FALSE(a->get_bool("atack"));
    int reports = 0;
    for (auto& line : e().log.lines()) reports += line.text.find("\"atack\"") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(e().log.contains("no float parameter called \"attack\""));
}

TEST_F(AnimatorTest, EventsCallWhenTheirStatePassesTheirTime) {
    ObjectSet out;
    std::string error;
    auto doc = nlohmann::json::parse(R"j({"objects": [
        {"name": "Screen", "components": [{"type": "Recorder"}]},
        {"name": "Panel", "components": [{"type": "Animator", "fields": {
            "controller": {"parameters": {"obj_off": false}, "layers": [{"states": [
                {"name": "Open", "clip": {"motion": "none", "length": 0.5}},
                {"name": "Closing", "clip": {"motion": "none", "length": 0.5, "loop": false}}],
                "transitions": [{"from": "Open", "to": "Closing", "conditions": ["obj_off"]}]}]},
            "events": [{"state": "Closing", "time": 1, "call": "/Screen:Recorder.Add(10)"},
                       {"state": "Open", "time": 0.5, "call": "/Screen:Recorder.Add(1)"}]}}]}]})j");
    ASSERT_TRUE(build_objects(doc, "panel.json", e().content, out, error)) << error;
    e().world.adopt(std::move(out));
    auto* screen = e().world.find("/Screen")->get_component<Recorder>();
    seconds(1);
    EXPECT_EQ(screen->counter, 2);  // the looping state passed its half twice
    e().world.find("/Panel")->get_component<Animator>()->set_bool("obj_off", true);
    seconds(0.45);
    EXPECT_EQ(screen->counter, 2);
    seconds(0.1);
    EXPECT_EQ(screen->counter, 12);
    seconds(2);
    EXPECT_EQ(screen->counter, 12);  // a one-off clip ends once
}

TEST_F(AnimatorTest, ABadControllerIsReportedWithItsLocation) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"layers": []})", "/layers: expected an array of at least one layer"},
        {R"({"parameters": {"x": "y"}, "layers": [{"states": [{"name": "A"}]}]})", "/parameters/x: expected a number"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "moonwalk"}]}]})",
         "/layers/0/states/0/clip: expected no built-in motion called \"moonwalk\""},
        {R"({"layers": [{"default": "B", "states": [{"name": "A"}]}]})", "/layers/0/default"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "exit_time": 1}]}]})",
         "/layers/0/transitions/0/to"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
         "/layers/0/transitions/0: expected \"conditions\" or an \"exit_time\""},
        {R"({"parameters": {"run": false}, "layers": [{"states": [{"name": "A"}],
            "transitions": [{"from": "any", "to": "A", "conditions": ["run > 1"]}]}]})",
         "/layers/0/transitions/0/conditions/0: expected \"run\" or \"!run\" for a bool parameter"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": ["jump"]}]}]})",
         "there is none called \"jump\""},
        {R"({"parameters": {"f": 0}, "layers": [{"states": [{"name": "A", "blend": {"parameter": "f",
            "motions": [[1, "walk"], [0, "run"]]}}]}]})",
         "/layers/0/states/0/blend/motions/1/0: expected thresholds in rising order"},
        // Found by fuzzing: values of the wrong kind where the reader has a default.
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": 2}]}]})", "bad: a value of the wrong kind"},
        {R"({"layers": [{"name": 7, "states": [{"name": "A"}]}]})", "bad: a value of the wrong kind"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"motion": 3}}]}]})",
         "expected \"motion\" and \"name\" to be strings"},
    };
    for (auto c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::parse(nlohmann::json::parse(c.json), "bad", error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(AnimatorTest, AControllerFieldNamesAFileUnderControllers) {
    ObjectSet out;
    std::string error;
    auto doc = nlohmann::json::parse(R"({"objects": [{"name": "a", "components": [{"type": "Animator",
        "fields": {"controller": "no_such_controller"}}]}]})");
    EXPECT_FALSE(build_objects(doc, "scene.json", e().content, out, error));
    EXPECT_NE(error.find("scene.json: /objects/0/components/0/fields/controller: "), std::string::npos) << error;
    EXPECT_NE(error.find("cannot open the controller file"), std::string::npos) << error;
}

// The legacy clip player.

class ClipPlayerTest : public AnimatorTest {
protected:
    Animation* player() {
        Animation* a = make<Animation>("model");
        for (auto [name, motion, loop] :
             {std::tuple{"Walk", "walk", true}, {"Run", "run", true}, {"attack", "bite", false}}) {
            AnimationClip c(name, motion, 1.0f, loop, 0);
            a->add_clip(c);
        }
        return a;
    }
};

TEST_F(ClipPlayerTest, ACrossFadeThatStopsAllEndsTheOtherClipsAfterTheFade) {
    Animation* a = player();
    a->play("Walk");
    a->state("Run")->layer = 1;
    a->play("Run");
    frames(1);
    ASSERT_TRUE(a->is_playing("Walk") && a->is_playing("Run"));
    a->cross_fade("attack", 0.1f, PlayMode::StopAll);
    frames(3);
    EXPECT_TRUE(a->is_playing("Walk"));  // still fading out
    frames(4);
    EXPECT_FALSE(a->is_playing("Walk"));
    EXPECT_FALSE(a->is_playing("Run"));
    EXPECT_TRUE(a->is_playing("attack"));
    EXPECT_EQ(a->state("attack")->weight, 1.0f);
}

TEST_F(ClipPlayerTest, PlayStopsOnlyTheSameLayer) {
    Animation* a = player();
    a->state("Run")->layer = 1;
    a->play("Run");
    a->play("Walk");
    a->play("attack");
    EXPECT_FALSE(a->is_playing("Walk"));
    EXPECT_TRUE(a->is_playing("Run"));
    EXPECT_FALSE(a->play("Swim"));
}

TEST_F(ClipPlayerTest, AOnceClipStopsAtItsEndAndALoopKeepsGoing) {
    Animation* a = player();
    a->state("Run")->layer = 1;
    a->play("attack");
    a->play("Run");
    seconds(1.1);
    EXPECT_FALSE(a->is_playing("attack"));
    EXPECT_TRUE(a->is_playing("Run"));
    a->state("Walk")->wrap_mode = WrapMode::Once;
    a->play("Walk");
    seconds(1.1);
    EXPECT_FALSE(a->is_playing("Walk"));
    a->stop();
    EXPECT_FALSE(a->is_playing());
}

// Matched to the ground, a walk plays at the pace its object really moves for its size: twice the
// clip's root speed plays it twice as fast, an animal twice as large (with legs twice as long) half
// as fast, and one standing still slowly, not at its usual pace; a one-off clip keeps its own pace.
TEST_F(ClipPlayerTest, AClipMatchedToTheGroundKeepsPaceWithItsObject) {
    const struct {
        float speed, scale, pace;
        const char* motion;
        bool loop;
    } cases[] = {
        {2.8f, 1, 2, "walk", true}, {1.4f, 1, 1, "walk", true},  {1.4f, 2, 0.5f, "walk", true},
        {0, 1, 0.3f, "walk", true}, {2.8f, 1, 1, "bite", false},
    };
    for (const auto& c : cases) {
        Animation* a = make<Animation>("walker");
        a->add_clip(AnimationClip("Clip", c.motion, 10.0f, c.loop, 1.4f));
        a->match_ground_speed = true;
        a->transform().set_local_scale(Vec3(c.scale));
        a->play("Clip");
        auto walk_for = [&](int count) {
            for (int i = 0; i < count; ++i) {
                a->transform().set_position(a->transform().position() + Vec3(c.speed / 60, 0, 0));
                frames(1);
            }
        };
        walk_for(60);  // the measured speed settles
        float before = a->state("Clip")->time;
        walk_for(30);
        EXPECT_NEAR(a->state("Clip")->time - before, 0.5f * c.pace, 0.02f)
            << c.motion << " at " << c.speed << " m/s, scale " << c.scale;
        e().world.destroy_immediate(&a->game_object());
    }
}

// A clip put in the lists after a lookup, straight into the fields as content and scenarios may,
// is found by the next lookup by name, whether it was added, renamed in place (to a name of the
// same length) or made the default.
TEST_F(ClipPlayerTest, ALookupFindsClipsListedAfterTheLastOne) {
    Animation* a = player();
    ASSERT_NE(a->state("Walk"), nullptr);
    const struct {
        const char* name;
        std::function<void(const AnimationClip&)> list;
    } cases[] = {
        {"Swim", [&](const AnimationClip& c) { a->clips.push_back(c); }},
        {"Trot", [&](const AnimationClip& c) { a->clips[0] = c; }},
        {"Rest", [&](const AnimationClip& c) { a->clip = c; }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a->state(c.name), nullptr) << c.name;
        c.list(AnimationClip(c.name, "walk", 1.0f, true, 0));
        ASSERT_NE(a->state(c.name), nullptr) << c.name;
        EXPECT_EQ(a->state(c.name)->wrap_mode, WrapMode::Loop) << c.name;
        EXPECT_TRUE(a->play(c.name)) << c.name;
        frames(1);
        EXPECT_TRUE(a->is_playing(c.name)) << c.name;
    }
    EXPECT_NE(a->state("Run"), nullptr);
}

// The legs a walk is matched to are the object's renderer's, even one added after the walk
// started, and go back to the plain scale once it is gone.
TEST_F(ClipPlayerTest, AMatchedClipFollowsTheRendererItsObjectHasNow) {
    Animation* a = make<Animation>("walker");
    a->add_clip(AnimationClip("Clip", "walk", 10.0f, true, 1.4f));
    a->match_ground_speed = true;
    a->play("Clip");
    auto pace_over_half_a_second = [&] {
        auto walk_for = [&](int count) {
            for (int i = 0; i < count; ++i) {
                a->transform().set_position(a->transform().position() + Vec3(2.8f / 60, 0, 0));
                frames(1);
            }
        };
        walk_for(60);
        float before = a->state("Clip")->time;
        walk_for(30);
        return (a->state("Clip")->time - before) / 0.5f;
    };
    EXPECT_NEAR(pace_over_half_a_second(), 2, 0.04f);
    auto* renderer = a->game_object().add_component<MeshRenderer>();
    renderer->body.leg_length = 2;
    EXPECT_NEAR(pace_over_half_a_second(), 1, 0.04f) << "legs twice as long";
    e().world.destroy(renderer);
    EXPECT_NEAR(pace_over_half_a_second(), 2, 0.04f) << "the renderer gone";
}

// A dead body stays down: the death clip keeps its last pose after it has played, where another
// one-off clip lets the body go back to rest.
TEST_F(ClipPlayerTest, TheDeathClipHoldsItsLastPose) {
    for (bool hold : {true, false}) {
        AnimationClip die;
        std::string error;
        ASSERT_TRUE(AnimationClip::from_json(Json{{"motion", "die"}, {"hold", hold}}, die, error)) << error;
        Animation* a = make<Animation>("body");
        a->add_clip(die);
        a->play("die");
        seconds(die.length() + 1);
        EXPECT_EQ(a->pose().body_offset.y < -0.3f, hold) << (hold ? "held" : "not held");
        e().world.destroy_immediate(&a->game_object());
    }
    AnimationClip builtin;
    ASSERT_TRUE(AnimationClip::builtin("die", builtin));
    EXPECT_TRUE(builtin.hold());
}

}  // namespace wc::test
