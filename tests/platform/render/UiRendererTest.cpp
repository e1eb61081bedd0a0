/*
 * Drives the UI renderer with a scripted pointer over a small scene and checks what the controls
 * do. The fixture loads the scene into a real engine and sets up ImGui without a window. Each test
 * then calls the frame helper, which passes on the pointer's change and draws the UI once. Results
 * are read from the recorder's counter, the slider's value, the input axes or the list of drawn
 * texts. Tests begin with a frame that only draws, so the controls have been laid out before the
 * first press.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <imgui.h>

#include <filesystem>
#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "FixtureBehaviours.h"
#include "platform/input/Input.h"
#include "platform/modules/EngineModules.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Slider.h"

namespace wc {

namespace {

// A 1280 x 720 canvas drawn 1:1 on a 1280 x 720 window, so canvas units are pixels (y flipped).
const char* kScene = R"json({ "objects": [
  {"name": "Log", "components": [{"type": "Recorder"}]},
  {"name": "Bar", "position": [0, 0, 10], "components": [{"type": "Canvas", "fields": {"world_space": true}}],
   "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "over the wolf"}}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Go", "components": [
      {"type": "RectTransform", "fields": {"size": [200, 100]}},
      {"type": "Button", "fields": {"on_press": "/Log:Recorder.Add(1)", "on_release": "/Log:Recorder.Add(10)",
                                    "on_click": "/Log:Recorder.Add(100)"}}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Go"}}]}]},
    {"name": "Cover", "components": [
      {"type": "RectTransform", "fields": {"anchored_position": [150, 0], "size": [200, 100]}},
      {"type": "Button", "fields": {"on_press": "/Log:Recorder.Add(1000)"}}]},
    {"name": "Hidden", "active": false, "components": [
      {"type": "RectTransform", "fields": {"anchored_position": [0, 200], "size": [200, 100]}},
      {"type": "Button"}, {"type": "Text", "fields": {"text": "hidden"}}]},
    {"name": "Stick", "components": [
      {"type": "RectTransform", "fields": {"anchored_position": [-400, -200], "size": [200, 200]}},
      {"type": "OnScreenStick", "fields": {"radius": 100}}]},
    {"name": "Volume", "components": [
      {"type": "RectTransform", "fields": {"anchored_position": [0, -200], "size": [400, 40]}},
      {"type": "Slider", "fields": {"min_value": 0, "max_value": 2}}]}
  ]}
]})json";

class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig config;
        config.content_dir = WC_CONTENT_DIR;
        config.systems = wc::engine_systems();
        engine_ = std::make_unique<Engine>(config);
        ASSERT_TRUE(engine_->ok()) << engine_->error();
        // One file per process: CTest runs these tests side by side.
        std::string path = (std::filesystem::temp_directory_path() /
                            ("wildclan-ui-renderer-test-" + std::to_string(getpid()) + ".json"))
                               .string();
        // The unnamed stream closes at the end of this statement, so the whole scene is on disk
        // before it is loaded.
        std::ofstream(path) << kScene;
        std::string error;
        ASSERT_TRUE(engine_->scenes.load_file_now(path, error)) << error;
        std::filesystem::remove(path);

        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280, 720);
        // Keeps ImGui from reading or writing its settings file, which would carry state between
        // runs.
        io.IniFilename = nullptr;
        unsigned char* pixels;
        int w, h;
        // Called for its side effect: it builds the font atlas, which NewFrame needs. The pixels
        // themselves go unused.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        view_.width = 1280;
        view_.height = 720;
        view_.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1280.0f / 720.0f, 0.3f, 1000.0f);
        look(kForward);
    }
    void TearDown() override { ImGui::DestroyContext(); }

    // The camera stays at the origin and only turns. The direction must not be parallel to kUp, or
    // the view matrix degenerates.
    void look(Vec3 direction) { view_.view = glm::lookAtLH(Vec3(0), direction, kUp); }

    // One UI frame with the pointer at (x, y) pixels from the top left, held or not, as the front
    // end reports it.
    void frame(float x, float y, bool down) {
        // The change since the last frame picks the event: newly held is a press, still held a
        // move, newly let go a release. A pointer that was not held and still is not sends
        // nothing.
        if (down && !held_) ui_.pointer_down(0, x, y);
        else if (down) ui_.pointer_move(0, x, y);
        else if (held_) ui_.pointer_up(0, x, y);
        held_ = down;
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ui_.draw(engine_->world, view_, 1280, 720);
        // Ends the frame without Render, as the tests need no draw data.
        ImGui::EndFrame();
    }
    // The buttons add different powers of ten, so the sum's digits tell which events came and how
    // often.
    int counter() { return engine_->world.find("Log")->get_component<test::Recorder>()->counter; }

    std::unique_ptr<Engine> engine_;
    TextureCache textures_;
    // Built from textures_, which must therefore stay declared above it.
    UiRenderer ui_{textures_};
    RenderView view_;
    bool held_ = false;
};

// Go is centred on the canvas and 200 x 100 in size, so it covers x 540 to 740 and y 310 to 410.
TEST_F(UiRendererTest, AButtonPressesReleasesAndClicksUnderThePointer) {
    frame(560, 360, false);
    frame(560, 360, true);
    EXPECT_EQ(counter(), 1);
    frame(560, 360, false);
    // The press's 1, plus 10 for the release and 100 for the click.
    EXPECT_EQ(counter(), 111);
    // Let go away from the button: it is released but not clicked.
    frame(560, 360, true);
    frame(100, 100, true);
    frame(100, 100, false);
    // 111, plus 1 for the second press and 10 for its release; a click would have made it 222.
    EXPECT_EQ(counter(), 122);
}

// Go ends at x 740 and Cover starts at 690, so x 700 lies on both. Exactly 1000 means that Go got
// neither press, release nor click.
TEST_F(UiRendererTest, TheControlDrawnLastTakesAPressWhereTwoOverlap) {
    frame(700, 360, false);
    frame(700, 360, true);
    frame(700, 360, false);
    EXPECT_EQ(counter(), 1000);
}

TEST_F(UiRendererTest, PressesOffTheControlsAreLeftToTheView) {
    frame(0, 0, false);
    struct Case {
        float x, y;
        bool control;
    } cases[] = {{560, 360, true}, {800, 360, true}, {640, 160, false}, {20, 20, false}, {640, 560, true}};
    // The point (640, 160) is the middle of the inactive Hidden button, which must not count as a
    // control.
    for (const Case& c : cases) EXPECT_EQ(ui_.control_at(c.x, c.y), c.control) << c.x << ", " << c.y;
}

TEST_F(UiRendererTest, ASliderFollowsTheDraggedPointerAcrossItsRange) {
    Slider* slider = engine_->world.find("/Canvas/Volume")->get_component<Slider>();
    frame(540, 560, false);
    frame(540, 560, true);  // a quarter of the way along 440..840
    // (540 - 440) / 400 is 0.25, and a quarter of the range 0 to 2 is 0.5.
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    frame(1000, 560, true);
    // The pointer is past the slider's right end at 840: the drag keeps its hold there and the
    // value stops at the maximum.
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    frame(1000, 560, false);
    frame(440, 560, false);  // moving without holding drags nothing
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
}

TEST_F(UiRendererTest, TheStickFeedsTheAxesWhileHeldAndLetsGoToZero) {
    Input& input = *engine_->system<Input>();
    frame(240, 560, false);
    frame(240, 560, true);  // the stick's centre
    frame(340, 510, true);  // a full radius right, half a radius up
    // The pull is (100, 50) over a radius of 100, so (1, 0.5). Its length, 1.118, is beyond the
    // rim, so it is scaled back to length 1: 1 / 1.118 is 0.894 and 0.5 / 1.118 is 0.447.
    EXPECT_NEAR(input.axis("Horizontal"), 0.894f, 0.01f);
    EXPECT_NEAR(input.axis("Vertical"), 0.447f, 0.01f);
    frame(340, 510, false);
    EXPECT_EQ(input.axis("Horizontal"), 0);
    EXPECT_EQ(input.axis("Vertical"), 0);
}

TEST_F(UiRendererTest, WorldCanvasesShowOnlyInFrontOfTheCamera) {
    frame(0, 0, false);
    // The lists must match in order too, and the inactive object's "hidden" is in neither. Turning
    // the camera round drops only the label at z 10; the screen canvas does not depend on the
    // view.
    EXPECT_EQ(ui_.texts(), (std::vector<std::string>{"over the wolf", "Go"}));
    look(-kForward);
    frame(0, 0, false);
    EXPECT_EQ(ui_.texts(), (std::vector<std::string>{"Go"}));
}

}  // namespace
}  // namespace wc
