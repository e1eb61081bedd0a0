#pragma once
// One engine for the whole fuzzing run, on the project's content with the game's classes, stores
// in memory.
#include <memory>

#include "launch/GameClasses.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/modules/EngineModules.h"

namespace wc {

inline Engine& fuzz_engine() {
    static std::unique_ptr<Engine> engine = [] {
        register_game_classes(Registry::instance());
        EngineConfig config;
        config.content_dir = WC_CONTENT_DIR;
        config.systems = wc::engine_systems();
        auto e = std::make_unique<Engine>(config);
        e->log.set_limit(1000);
        return e;
    }();
    return *engine;
}

}  // namespace wc
