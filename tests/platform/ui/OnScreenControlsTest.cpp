/*
 * Drives the on-screen stick, the on-screen buttons, raw touches and the gamepad prompt by direct
 * calls, then reads what the Input system or the label shows. Controls write into the shared
 * Input, and the tests run a frame between feeding and reading, because presses, releases and new
 * touches are marked for one frame. The exception is a stick being switched off, whose axis must
 * be zero at once.
 */
#include <functional>
#include <vector>

#include "fixtures/EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/PadPrompt.h"
#include "platform/ui/Text.h"

namespace wc::test {

using OnScreenControlsTest = EngineOnDataTest;

TEST_F(OnScreenControlsTest, TheStickFeedsTheAxesWithinTheUnitCircle) {
    auto* stick = make<OnScreenStick>("stick");
    Input* input = e().system<Input>();
    // Offsets are measured from the press at (200, 200), with 100 units for full deflection: 50 to
    // the right gives 0.5. The offset (300, 300) is longer than that, so it is scaled to length 1,
    // giving 0.7071 on both axes.
    const struct {
        Vec2 finger;
        float h, v;
    } cases[] = {
        {{250, 200}, 0.5f, 0},
        {{200, 100}, 0, -1},
        {{500, 500}, 0.7071068f, 0.7071068f},
        {{200, 200}, 0, 0},
    };
    stick->press({200, 200});
    for (auto c : cases) {
        stick->drag(c.finger);
        frames(1);
        EXPECT_NEAR(input->axis("Horizontal"), c.h, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(input->axis("Vertical"), c.v, 1e-5f);
    }
    stick->drag({300, 300});
    stick->game_object().set_active(false);  // a stick that goes away lets go
    EXPECT_EQ(input->axis("Horizontal"), 0.0f);
    // An inactive stick must ignore further drags; this offset of (100, 100) would otherwise give
    // 0.7071.
    stick->drag({300, 300});
    EXPECT_EQ(input->axis("Horizontal"), 0.0f);
}

TEST_F(OnScreenControlsTest, AButtonHoldsItsNamedButtonAndKey) {
    auto* jump = make<OnScreenButton>("jump");
    jump->button = "Jump";
    auto* crouch = make<OnScreenButton>("crouch");
    crouch->key = "C";
    Input* input = e().system<Input>();
    jump->press();
    crouch->press();
    frames(1);
    EXPECT_TRUE(input->button_down("Jump"));
    EXPECT_TRUE(input->key("C"));
    // button_down holds for the one frame after the press, while button stays true until the
    // release.
    frames(1);
    EXPECT_FALSE(input->button_down("Jump"));
    EXPECT_TRUE(input->button("Jump"));
    jump->release();
    frames(1);
    EXPECT_TRUE(input->button_up("Jump"));
    EXPECT_FALSE(input->button("Jump"));
}

// Several fingers on the 3D view at once, as a phone reports them: each keeps its own place, they
// are listed in the order they went down (so touch 0 stays the finger held longest), a tap
// between two frames still shows for one frame, and one finger's lift leaves the others held.
TEST_F(OnScreenControlsTest, EachFingerIsATouchOfItsOwn) {
    Input* input = e().system<Input>();
    struct Touch {
        int finger;
        Vec2 at;
        bool began;
    };
    // The steps share one Input and build on each other, so their order matters: feed makes the
    // calls that arrive between two frames, and touches is the whole list expected after the next
    // frame.
    struct Step {
        const char* what;
        std::function<void()> feed;
        std::vector<Touch> touches;
    } steps[] = {
        {"two fingers down",
         [&] {
             input->set_touch(4, {100, 50});
             input->set_touch(2, {900, 400});
         },
         {{4, {100, 50}, true}, {2, {900, 400}, true}}},
        {"both move",
         [&] {
             // Fed in the opposite order to show that moving a finger does not change its place.
             input->set_touch(2, {950, 420});
             input->set_touch(4, {120, 60});
         },
         {{4, {120, 60}, false}, {2, {950, 420}, false}}},
        {"a tap of a third between two frames",
         [&] {
             input->set_touch(7, {600, 300});
             input->release_touch(7);
         },
         {{4, {120, 60}, false}, {2, {950, 420}, false}, {7, {600, 300}, true}}},
        {"the tap is gone the next frame", [] {}, {{4, {120, 60}, false}, {2, {950, 420}, false}}},
        {"the first finger lifts", [&] { input->release_touch(4); }, {{2, {950, 420}, false}}},
        {"it comes down again: a new touch, after the held one",
         [&] {
             input->set_touch(4, {130, 70});
         },
         {{2, {950, 420}, false}, {4, {130, 70}, true}}},
        {"lifted and down again in one frame: new, and last",
         [&] {
             // A release followed by a new press within one frame counts as a new touch: finger 2
             // goes from index 0 to index 1 and has began set again.
             input->release_touch(2);
             input->set_touch(2, {800, 300});
         },
         {{4, {130, 70}, false}, {2, {800, 300}, true}}},
        {"a finger number below 0 is no finger",
         [&] {
             input->set_touch(-1, {1, 1});
         },
         {{4, {130, 70}, false}, {2, {800, 300}, false}}},
        {"everything lets go at once", [&] { input->release_all_touches(); }, {}},
    };
    for (const Step& step : steps) {
        step.feed();
        frames(1);
        // Fatal on a mismatch, since the loop below indexes step.touches by the input's count.
        ASSERT_EQ(input->touch_count(), int(step.touches.size())) << step.what;
        for (int i = 0; i < input->touch_count(); ++i) {
            EXPECT_EQ(input->touch_finger(i), step.touches[i].finger) << step.what << ", touch " << i;
            EXPECT_EQ(input->touch_position(i), step.touches[i].at) << step.what << ", touch " << i;
            EXPECT_EQ(input->touch_began(i), step.touches[i].began) << step.what << ", touch " << i;
        }
    }
}

// A control's label names the gamepad's button while the pad was used last, and only then.
TEST_F(OnScreenControlsTest, ALabelNamesThePadsButtonWhileThePadIsInUse) {
    auto* prompt = make<PadPrompt>("bite");
    auto* label = prompt->game_object().add_component<Text>();
    label->text = "Bite";
    prompt->key = "K";
    Input* input = e().system<Input>();
    // The pad step is repeated to show that the suffix is not added twice, as in "Bite (B) (B)",
    // and the last step shows that the plain label comes back.
    const struct {
        bool pad;
        const char* shown;
    } steps[] = {{false, "Bite"}, {true, "Bite (B)"}, {true, "Bite (B)"}, {false, "Bite"}};
    for (auto step : steps) {
        input->set_gamepad_last(step.pad);
        frames(1);
        EXPECT_EQ(label->text, step.shown) << (step.pad ? "pad" : "keys");
    }
}

}  // namespace wc::test
