// The carousel camera's motion, and the loading bar over a background load frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "menus/manuscript.h"
#include "platform/modules/EngineModules.h"

namespace {

// Runs the menu scene in a fresh engine for each test, stepping it by hand at 1/60 s and reading
// results off the live objects. One test changes the selected stand and measures how far the
// camera still is from it; the other starts the game and records the bar's fill until the active
// scene changes.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        wc::EngineConfig config;
        config.content_dir = WC_CONTENT_DIR;
        config.systems = wc::engine_systems();
        engine_ = std::make_unique<wc::Engine>(config);
        ASSERT_TRUE(engine_->ok()) << engine_->error();
        // The loading bar test's expected fills rest on this count of six.
        engine_->scenes.set_deterministic_load_frames(6);
        std::string error;
        ASSERT_TRUE(engine_->scenes.load_now(0, error)) << error;
    }
    void step() { engine_->step(1.0 / 60.0); }
    manuscript* menu() { return engine_->world.find_object_of_type<manuscript>(); }
    static float distance(wc::Vec3 a, wc::Vec3 b) { return glm::length(a - b); }

    std::unique_ptr<wc::Engine> engine_;
};

TEST_F(MenuTest, CarouselCameraEasesOntoTheStand) {
    step();
    manuscript* m = menu();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->camera_ && m->cube.size() == 6);
    m->game_controls(manuscript::Panel::Skins);
    m->countplus();
    wc::Transform& camera = m->camera_->transform();
    const wc::Transform& stand = m->cube[1]->transform();
    float before = distance(camera.position(), stand.position());
    step();
    // cam_smooth / cam_divide = 1 / 10 of the remaining way each frame step
    EXPECT_NEAR(distance(camera.position(), stand.position()), before * 0.9f, 1e-4);
    for (int i = 0; i < 200; ++i) step();
    EXPECT_LT(distance(camera.position(), stand.position()), 1e-3);
    EXPECT_LT(wc::angle_between(camera.rotation(), stand.rotation()), 0.1f);
    // back to skin 0: the camera glides back to the first stand
    m->countminus();
    for (int i = 0; i < 200; ++i) step();
    EXPECT_LT(distance(camera.position(), m->cube[0]->transform().position()), 1e-3);
}

// The menu shows the animal played where the menu camera sees it clear of the buttons (the first
// stand); the chooser shows every skin on its own stand.
TEST_F(MenuTest, ThePlayedAnimalStandsInViewAwayFromTheChooser) {
    engine_->prefs.set_int("unlock3", 1);
    engine_->prefs.set_int("selectplayer", 3);
    std::string error;
    ASSERT_TRUE(engine_->scenes.load_now(0, error)) << error;
    step();
    manuscript* m = menu();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Players.size(), 6u);
    wc::Vec3 first = m->Players[0]->transform().position(), own = m->cube[3]->transform().position();
    step();
    EXPECT_TRUE(m->Players[3]->active_self());
    EXPECT_LT(distance(m->Players[3]->transform().position(), first), 1e-4);
    m->game_controls(manuscript::Panel::Skins);
    step();
    EXPECT_EQ(m->Player_Counter, 3);
    EXPECT_GT(distance(m->Players[3]->transform().position(), first), 1.0f);
    EXPECT_NEAR(m->Players[3]->transform().position().x, own.x, 1e-4);
    m->game_controls(manuscript::Panel::Title);
    step();
    EXPECT_LT(distance(m->Players[3]->transform().position(), first), 1e-4);
}

TEST_F(MenuTest, LoadingBarFillsWithTheLoadAndIsFullAtNineTenths) {
    step();
    manuscript* m = menu();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->Loading_bar);
    m->Game_Start();
    std::vector<float> fills;
    while (engine_->scenes.active_index() == 0) {
        step();
        if (manuscript* still = menu()) fills.push_back(still->Loading_bar->fill_amount());
        ASSERT_LT(fills.size(), 200u);
    }
    // The last six frames report 0.15, 0.3, ..., 0.9 of progress: half full at 0.45, full at 0.9.
    ASSERT_GE(fills.size(), 6u);
    const float* last = fills.data() + fills.size() - 6;
    EXPECT_NEAR(last[0], 1.0f / 6.0f, 1e-4);
    EXPECT_NEAR(last[2], 0.5f, 1e-4);
    EXPECT_NEAR(last[5], 1.0f, 1e-4);
    EXPECT_EQ(engine_->scenes.active_index(), 1);
    EXPECT_EQ(manuscript::countMenu, manuscript::Panel::Return);
}

}  // namespace
