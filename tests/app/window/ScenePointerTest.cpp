// The game's own scenes under the pointers (the mouse, or several fingers at once), drawn by the
// UI renderer on a 1280 x 720 screen as the window draws them (an ImGui context without a window).
#include <gtest/gtest.h>
#include <imgui.h>

#include <glm/gtc/matrix_transform.hpp>

#include <map>

#include "app/WindowPointers.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenLayout.h"
#include "platform/ui/Slider.h"
#include "player/ThirdPersonCharacter.h"

namespace wc {
namespace {

class ScenePointer : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig config;
        config.content_dir = WC_CONTENT_DIR;
        config.systems = wc::engine_systems();
        engine_ = std::make_unique<Engine>(config);
        ASSERT_TRUE(engine_->ok()) << engine_->error();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280, 720);
        io.IniFilename = nullptr;
        unsigned char* pixels;
        int w, h;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        view_.width = 1280;
        view_.height = 720;
        view_.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1280.0f / 720.0f, 0.3f, 1000.0f);
        view_.view = glm::lookAtLH(Vec3(0), kForward, kUp);
    }
    void TearDown() override {
        ImGui::DestroyContext();
        engine_.reset();
    }
    void load(const char* scene) {
        std::string error;
        ASSERT_TRUE(engine_->scenes.load_now(engine_->scenes.index_of(scene), error)) << error;
        step();
    }
    void step() { engine_->step(1.0 / 60.0); }
    // One game frame with the pointer at (x, y) pixels from the top left, held or not.
    void frame(float x, float y, bool down) {
        point(0, x, y, down);
        draw_and_step();
    }
    // What the front end reports of one pointer (the mouse, or a finger) going to (x, y).
    void point(int pointer, float x, float y, bool down) {
        bool& was = held_[pointer];
        if (down && !was) ui_.pointer_down(pointer, x, y);
        else if (down) ui_.pointer_move(pointer, x, y);
        else if (was) ui_.pointer_up(pointer, x, y);
        was = down;
    }
    void draw_and_step() {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ui_.draw(engine_->world, view_, 1280, 720);
        ImGui::EndFrame();
        step();
    }
    // Where a control of the screen is drawn, in pixels from the top left (after one drawn frame).
    Vec2 centre_of(const std::string& path) {
        GameObject* o = engine_->world.find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return Vec2(0);
        auto* rect = o->get_component<RectTransform>();
        auto* canvas = o->get_component_in_parent<Canvas>();
        Vec2 at = rect->canvas_rect().center() * canvas_scale(*canvas, 720);
        return {at.x, 720 - at.y};
    }
    template <class T>
    T& find(const std::string& path) {
        GameObject* o = engine_->world.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->get_component<T>();
    }

    std::unique_ptr<Engine> engine_;
    TextureCache textures_;
    UiRenderer ui_{textures_};
    RenderView view_;
    std::map<int, bool> held_;
};

// The menu sets its volume sliders from the saved volumes every frame; a drag still moves them
// and they keep where they were let go.
TEST_F(ScenePointer, TheMenusVolumeSliderFollowsADrag) {
    load("Menu");
    find<Button>("/Canvas/Panels/Title/Settings").click();
    step();
    Slider& sound = find<Slider>("/Canvas/Panels/Settings/SoundSlider");
    struct Case {
        float x, value;
    } drag[] = {{440, 0}, {540, 0.25f}, {740, 0.75f}, {900, 1}, {600, 0.4f}};
    frame(440, 210, false);
    for (const Case& c : drag) {
        frame(c.x, 210, true);
        EXPECT_NEAR(sound.value(), c.value, 0.01f) << "pointer at " << c.x;
        EXPECT_NEAR(engine_->prefs.get_float("sound"), c.value, 0.01f) << "pointer at " << c.x;
    }
    frame(600, 210, false);
    frame(900, 210, false);
    EXPECT_NEAR(sound.value(), 0.4f, 0.01f) << "moving without holding dragged the slider";
}

// Two thumbs on the play screen: one holds the stick forward while the other holds Bite, then
// Jump; each finger keeps its own control, and lifting one leaves the other held.
TEST_F(ScenePointer, TwoFingersHoldTheStickAndAButtonAtOnce) {
    load("Play");
    draw_and_step();
    const Vec2 stick = centre_of("/World/Player/HUD/Stick"), bite = centre_of("/World/Player/HUD/BiteButton"),
               jump = centre_of("/World/Player/HUD/JumpButton");
    Input& input = *engine_->system<Input>();
    OnScreenStick& pad = find<OnScreenStick>("/World/Player/HUD/Stick");
    enum { kStick = 11, kOther = 12 };
    struct Step {
        const char* what;
        std::vector<std::tuple<int, Vec2, bool>> pointers;  // pointer, place, held
        float vertical;
        bool biting, jump_held;
    } steps[] = {
        {"the left thumb goes down on the stick", {{kStick, stick, true}}, 0, false, false},
        {"and pushes it forward", {{kStick, stick - Vec2(0, 80), true}}, 0.8f, false, false},
        {"the right thumb holds Bite", {{kStick, stick - Vec2(0, 100), true}, {kOther, bite, true}}, 1, true, false},
        {"Bite is let go, the stick stays", {{kOther, bite, false}}, 1, false, false},
        {"the right thumb holds Jump", {{kOther, jump, true}}, 1, false, true},
        {"it slides off Jump, which it keeps",
         {{kOther, jump + Vec2(200, 0), true}, {kStick, stick - Vec2(0, 50), true}},
         0.5f,
         false,
         true},
        {"the stick is let go, Jump still held", {{kStick, stick - Vec2(0, 50), false}}, 0, false, true},
        {"all up", {{kOther, jump, false}}, 0, false, false},
    };
    for (const Step& s : steps) {
        for (const auto& [pointer, at, down] : s.pointers) point(pointer, at.x, at.y, down);
        draw_and_step();
        EXPECT_NEAR(input.axis("Vertical"), s.vertical, 0.02f) << s.what;
        EXPECT_EQ(bool(ThirdPersonCharacter::attack2), s.biting) << s.what;
        EXPECT_EQ(input.button("Jump"), s.jump_held) << s.what;
    }
    EXPECT_FALSE(pad.held());
}

// A second finger landing on the held stick neither moves its centre nor lets it go.
TEST_F(ScenePointer, ASecondFingerOnTheHeldStickTakesNothing) {
    load("Play");
    draw_and_step();
    const Vec2 stick = centre_of("/World/Player/HUD/Stick");
    Input& input = *engine_->system<Input>();
    point(1, stick.x, stick.y, true);
    draw_and_step();
    point(1, stick.x, stick.y - 100, true);
    point(2, stick.x + 30, stick.y - 30, true);
    draw_and_step();
    EXPECT_NEAR(input.axis("Vertical"), 1, 0.01f);
    point(2, stick.x, stick.y, false);
    draw_and_step();
    EXPECT_NEAR(input.axis("Vertical"), 1, 0.01f) << "the second finger's lift let the stick go";
    point(1, stick.x, stick.y - 100, false);
    draw_and_step();
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
}

// The window's fingers as SDL reports them (shares of the window's size, SDL's own finger ids, and
// a mouse copy of the first finger): the stick, the look drag and Bite at once, each finger its own.
TEST_F(ScenePointer, FingersFromTheWindowHoldTheStickDragTheViewAndBiteTogether) {
    load("Play");
    draw_and_step();
    FollowCamera* camera = engine_->world.find_objects_of_type<FollowCamera>().front();
    Input& input = *engine_->system<Input>();
    WindowPointers pointers(ui_, input);
    const PointerSpace space{1280, 720, 1};
    auto finger = [&](Uint32 type, SDL_FingerID id, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / 1280;
        e.tfinger.y = at.y / 720;
        EXPECT_TRUE(pointers.handle(e, space, false));
    };
    // What SDL makes of the first finger, besides the finger itself: the game must not see it.
    auto mouse_copy = [&](Uint32 type, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION)
            e.motion = {type, 0, 1, SDL_TOUCH_MOUSEID, SDL_BUTTON_LMASK, int(at.x), int(at.y), 0, 0};
        else
            e.button = {type, 0, 1,         SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, Uint8(type == SDL_MOUSEBUTTONDOWN),
                        1,    0, int(at.x), int(at.y)};
        EXPECT_TRUE(pointers.handle(e, space, false));
    };
    const Vec2 stick = centre_of("/World/Player/HUD/Stick"), bite = centre_of("/World/Player/HUD/BiteButton");
    const Vec2 look(900, 250);
    const SDL_FingerID left = 9001, right = 42, third = 7;

    finger(SDL_FINGERDOWN, left, stick);
    mouse_copy(SDL_MOUSEMOTION, stick);
    mouse_copy(SDL_MOUSEBUTTONDOWN, stick);
    finger(SDL_FINGERDOWN, right, look);
    draw_and_step();
    finger(SDL_FINGERMOTION, left, stick - Vec2(0, 100));
    mouse_copy(SDL_MOUSEMOTION, stick - Vec2(0, 100));
    draw_and_step();
    EXPECT_NEAR(input.axis("Vertical"), 1, 0.01f);
    ASSERT_EQ(input.touch_count(), 1) << "the view has one finger on it; the stick's finger and its mouse copy are the UI's";
    EXPECT_EQ(input.touch_position(0), Vec2(900, 720 - 250));

    const float yaw = camera->yaw();
    for (int i = 1; i <= 10; ++i) {
        finger(SDL_FINGERMOTION, right, look + Vec2(20.0f * float(i), 0));
        draw_and_step();
    }
    EXPECT_GT(camera->yaw() - yaw, 20) << "200 px of drag on the right half turns the view";
    EXPECT_NEAR(input.axis("Vertical"), 1, 0.01f) << "the stick stays forward while the view turns";

    finger(SDL_FINGERDOWN, third, bite);
    draw_and_step();
    EXPECT_TRUE(bool(ThirdPersonCharacter::attack2)) << "a third finger bites while the other two hold";
    EXPECT_NEAR(input.axis("Vertical"), 1, 0.01f);
    EXPECT_EQ(input.touch_count(), 1);
    finger(SDL_FINGERUP, third, bite);
    finger(SDL_FINGERUP, left, stick - Vec2(0, 100));
    mouse_copy(SDL_MOUSEBUTTONUP, stick - Vec2(0, 100));
    draw_and_step();
    EXPECT_FALSE(bool(ThirdPersonCharacter::attack2));
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_EQ(input.touch_count(), 1) << "the look finger is still down";
    finger(SDL_FINGERUP, right, look);
    draw_and_step();
    EXPECT_EQ(input.touch_count(), 0);
}

// The mouse goes where it went down too, and on a screen of two drawable pixels per window unit
// its window units are scaled to the picture's pixels.
TEST_F(ScenePointer, TheMouseIsScaledByThePixelRatio) {
    load("Play");
    draw_and_step();
    Input& input = *engine_->system<Input>();
    WindowPointers pointers(ui_, input);
    const PointerSpace space{1280, 720, 2};
    const Vec2 stick = centre_of("/World/Player/HUD/Stick");
    auto mouse = [&](Uint32 type, Vec2 pixels) {
        SDL_Event e{};
        e.type = type;
        int x = int(pixels.x / 2), y = int(pixels.y / 2);
        if (type == SDL_MOUSEMOTION) e.motion = {type, 0, 1, 0, SDL_BUTTON_LMASK, x, y, 0, 0};
        else e.button = {type, 0, 1, 0, SDL_BUTTON_LEFT, Uint8(type == SDL_MOUSEBUTTONDOWN), 1, 0, x, y};
        EXPECT_TRUE(pointers.handle(e, space, false));
        draw_and_step();
    };
    mouse(SDL_MOUSEBUTTONDOWN, stick);
    mouse(SDL_MOUSEMOTION, stick + Vec2(100, 0));
    EXPECT_NEAR(input.axis("Horizontal"), 1, 0.01f);
    EXPECT_EQ(input.touch_count(), 0);
    mouse(SDL_MOUSEBUTTONUP, stick + Vec2(100, 0));
    mouse(SDL_MOUSEBUTTONDOWN, Vec2(1000, 300));
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touch_finger(0), 0);
    EXPECT_EQ(input.touch_position(0), Vec2(1000, 720 - 300));
}

}  // namespace
}  // namespace wc
