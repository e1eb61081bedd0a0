// The loading bar of the menu follows the background load of the play scene. A scenario cannot
// hold the frames until the loader thread has built the scene, so this drives the engine itself.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "menus/manuscript.h"

namespace {

class LoadingBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        wc::EngineConfig config;
        config.content_dir = WC_CONTENT_DIR;
        engine_ = std::make_unique<wc::Engine>(config);
        ASSERT_TRUE(engine_->ok()) << engine_->error();
        engine_->scenes.set_deterministic_load_frames(6);
        std::string error;
        ASSERT_TRUE(engine_->scenes.load_now(0, error)) << error;
    }
    void step() { engine_->step(1.0 / 60.0); }
    manuscript* menu() { return engine_->world.find_object_of_type<manuscript>(); }

    std::unique_ptr<wc::Engine> engine_;
};

TEST_F(LoadingBarTest, FillsWithTheLoadAndIsFullAtNineTenths) {
    step();
    manuscript* m = menu();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->Loading_bar);
    m->Game_Start();
    std::vector<float> fills;
    while (engine_->scenes.active_index() == 0) {
        step();
        if (manuscript* still = menu()) fills.push_back(still->Loading_bar->fill_amount());
        // Give the loader thread time to build the scene, so the reported progress follows the frames alone.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_LT(fills.size(), 200u);
    }
    // The last six frames report 0.15, 0.3, ..., 0.9 of progress: half full at 0.45, full at 0.9.
    ASSERT_GE(fills.size(), 6u);
    const float* last = fills.data() + fills.size() - 6;
    EXPECT_NEAR(last[0], 1.0f / 6.0f, 1e-4);
    EXPECT_NEAR(last[2], 0.5f, 1e-4);
    EXPECT_NEAR(last[5], 1.0f, 1e-4);
    EXPECT_EQ(engine_->scenes.active_index(), 1);
    EXPECT_EQ(manuscript::countMenu, 7);
}

}  // namespace
