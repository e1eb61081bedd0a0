// The game's own scenes under the pointer, drawn by the UI renderer on a 1280 x 720 screen as the
// window draws them (an ImGui context without a window).
#include <gtest/gtest.h>
#include <imgui.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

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
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60.0f;
        io.MousePos = ImVec2(x, y);
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        ui_.draw(engine_->world, view_, 1280, 720);
        ImGui::EndFrame();
        step();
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

}  // namespace
}  // namespace wc
