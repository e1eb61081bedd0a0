/*
 * Sends key names to KeyControls and checks the two places its output goes: the engine's Input,
 * and a callback that receives named messages. Movement, jump and crouch are read back from Input;
 * run, attack, eat, effect and pause show up as messages. Gamepad buttons take the same path,
 * since each is bound to a key name.
 */
#include <gtest/gtest.h>

#include "app/KeyControls.h"
#include "platform/core/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/modules/EngineModules.h"

namespace wc {

// Member order matters here: input_ refers to a system taken from engine_, and controls_ uses
// input_ and writes to calls_ through its callback. Each must therefore be built before, and
// destroyed after, what depends on it.
class KeyControlsTest : public ::testing::Test {
protected:
    KeyControlsTest() : engine_(config()), input_(*engine_.system<Input>()) {}

    static EngineConfig config() {
        EngineConfig c;
        c.content_dir = WC_CONTENT_DIR;
        c.systems = engine_systems();
        return c;
    }

    Engine engine_;
    Input& input_;
    std::vector<std::string> calls_;
    KeyControls controls_{input_, [this](const std::string& m) { calls_.push_back(m); }};
};

TEST_F(KeyControlsTest, OpposingKeysCancelAndTheOtherTakesOverOnRelease) {
    struct Step {
        const char* key;
        bool down;
        float horizontal, vertical;
    } steps[] = {
        {"W", true, 0, 1},  {"S", true, 0, 0},      {"W", false, 0, -1}, {"Left", true, -1, -1},
        {"D", true, 0, -1}, {"Left", false, 1, -1}, {"S", false, 1, 0},  {"Up", true, 1, 1},
    };
    // The steps build on each other, as keys stay held between them. W and S together give 0, and
    // letting go of W leaves S alone at -1; likewise Left and D cancel until Left goes up, which
    // leaves 1.
    for (const Step& s : steps) {
        controls_.key(s.key, s.down);
        EXPECT_EQ(input_.axis("Horizontal"), s.horizontal) << s.key << (s.down ? " down" : " up");
        EXPECT_EQ(input_.axis("Vertical"), s.vertical) << s.key << (s.down ? " down" : " up");
    }
}

TEST_F(KeyControlsTest, HeldActionKeysPressOnceAndReleaseOnce) {
    controls_.key("Left Shift", true);
    controls_.key("Left Shift", true);  // key repeat
    controls_.key("J", true);
    controls_.key("Left Shift", false);
    controls_.key("J", false);
    controls_.key("K", false);  // never pressed
    EXPECT_EQ(calls_, (std::vector<std::string>{"RunOn", "Attacks", "RunOFF", "de_Attack"}));
}

TEST_F(KeyControlsTest, EscapeOpensThenClosesThePausePanel) {
    // Both passes send the same key events, so the differing messages show that KeyControls keeps
    // track of whether the panel is open. The releases add no message.
    for (int i = 0; i < 2; ++i) {
        controls_.key("Escape", true);
        controls_.key("Escape", false);
    }
    EXPECT_EQ(calls_, (std::vector<std::string>{"Onclick_Pause", "Onclick_pause_Button"}));
}

TEST_F(KeyControlsTest, JumpAndCrouchReachTheTouchControlLayer) {
    controls_.key("Space", true);
    controls_.key("C", true);
    input_.begin_frame_input();
    EXPECT_TRUE(input_.button_down("Jump"));
    EXPECT_TRUE(input_.key("C"));
    EXPECT_TRUE(calls_.empty());
}

TEST_F(KeyControlsTest, LosingFocusLetsGoOfEverything) {
    controls_.key("W", true);
    controls_.key("E", true);
    controls_.key("C", true);
    // The first call lets Input take up the presses, the second the releases, so the key is let go
    // after a frame in which it counted as held.
    input_.begin_frame_input();
    controls_.release_all();
    input_.begin_frame_input();
    EXPECT_EQ(input_.axis("Vertical"), 0);
    EXPECT_FALSE(input_.key("C"));
    // Only E speaks through messages here; W and C act on Input alone.
    EXPECT_EQ(calls_, (std::vector<std::string>{"eat_btn_functon_on", "eat_btn_functon_off"}));
}

TEST_F(KeyControlsTest, UnmappedKeysAreNotTaken) {
    EXPECT_FALSE(controls_.key("Z", true));
    EXPECT_TRUE(controls_.key("1", true));
    EXPECT_EQ(calls_, (std::vector<std::string>{"OnEffect"}));
}

// Every gamepad button speaks as a key the keyboard has, and the help names the buttons of each
// line it lists them for.
TEST_F(KeyControlsTest, GamepadButtonsAreKeysAndTheHelpNamesThem) {
    for (const PadBinding& b : gamepad_bindings())
        EXPECT_TRUE(controls_.key(b.key, true)) << b.button << " speaks as " << b.key;
    struct Case {
        const char* key;
        const char* labels;
    } cases[] = {{"K", "B"}, {"Left Shift", "RB"}, {"1", "LT / RT / R3"}, {"Up", "left stick / D-pad"}, {"Escape", "Start"}};
    for (const Case& c : cases) EXPECT_EQ(KeyControls::pad_labels(c.key), c.labels) << c.key;
    EXPECT_EQ(gamepad_key("b"), "K");
    EXPECT_EQ(gamepad_key("guide"), "");
    for (const KeyHelp& line : KeyControls::help()) {
        // Help lines with an empty key string have no key to look up, so they are passed over.
        if (*line.key) {
            EXPECT_FALSE(KeyControls::pad_labels(line.key).empty()) << line.action << " lists no gamepad button";
        }
    }
}

}  // namespace wc
