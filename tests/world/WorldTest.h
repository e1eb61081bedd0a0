/*
 * Base fixture that gives each world test its own engine and advances it in fixed steps. A derived
 * SetUp must call this one first, because e(), make() and frames() all use the engine it creates.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"

// A fresh engine on the game's content, stores in memory, stepped at the headless 60 frames a second.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        wc::EngineConfig config;
        config.content_dir = WC_CONTENT_DIR;
        config.systems = wc::engine_systems();
        engine_ = std::make_unique<wc::Engine>(config);
        ASSERT_TRUE(engine_->ok()) << engine_->error();
    }
    void TearDown() override { engine_.reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->step(1.0 / 60.0);
    }
    template <class T>
    T* make(const std::string& name, wc::Vec3 position = wc::Vec3(0)) {
        // The object is moved before the component is added, so the component finds it already in
        // place.
        wc::GameObject* object = engine_->world.create(name);
        object->transform().set_position(position);
        return object->add_component<T>();
    }
    wc::Engine& e() { return *engine_; }

    std::unique_ptr<wc::Engine> engine_;
};
