/*
 * Checks that on-screen controls reach the game through Input, as named axes, buttons and keys. A
 * test drives the control with press, drag or release, runs a frame, then reads Input.
 */
#include "fixtures/EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"

namespace wc::test {

using OnScreenControlsTest = EngineOnDataTest;

TEST_F(OnScreenControlsTest, TheStickFeedsTheAxesWithinTheUnitCircle) {
    auto* stick = make<OnScreenStick>("stick");
    Input* input = e().system<Input>();
    // The stick is pressed at (200, 200) and reaches full deflection 100 units away: 50 units to
    // the right gives 0.5. A drag of (300, 300) is too long and shrinks to length 1, or 0.7071 on
    // each axis.
    const struct { Vec2 finger; float h, v; } cases[] = {
        {{250, 200}, 0.5f, 0}, {{200, 100}, 0, -1}, {{500, 500}, 0.7071068f, 0.7071068f}, {{200, 200}, 0, 0},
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
    // button_down holds for one frame only, while button stays true until the release.
    frames(1);
    EXPECT_FALSE(input->button_down("Jump"));
    EXPECT_TRUE(input->button("Jump"));
    jump->release();
    frames(1);
    EXPECT_TRUE(input->button_up("Jump"));
    EXPECT_FALSE(input->button("Jump"));
}

}  // namespace wc::test
