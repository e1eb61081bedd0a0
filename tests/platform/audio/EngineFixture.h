/*
 * Gives each test an engine of its own, built before the test body and destroyed after it, with
 * helpers that add components and advance time in fixed steps.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "FixtureBehaviours.h"

namespace wc::test {

// A fresh engine on the project's content with its stores in memory.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig config;
        config.content_dir = WC_CONTENT_DIR;
        engine_ = std::make_unique<Engine>(config);
        ASSERT_TRUE(engine_->ok()) << engine_->error();
        // The journal is static, so without this a test would see the entries left by the one
        // before.
        Recorder::journal.clear();
    }
    void TearDown() override { engine_.reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->step(1.0 / 60.0);
    }
    template <class T>
    T* make(const std::string& name, GameObject* parent = nullptr) {
        return engine_->world.create(name, parent)->add_component<T>();
    }
    Engine& e() { return *engine_; }

    std::unique_ptr<Engine> engine_;
};

}  // namespace wc::test
