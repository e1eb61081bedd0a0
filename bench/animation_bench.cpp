// Cost of the animation step against the number of animated animals. A busy mission has a few dozen
// animals; a frame with 200 must still be a small part of the 2 ms simulation budget. The pose is
// made only when the window draws, so it is measured on its own.
#include <benchmark/benchmark.h>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/modules/EngineModules.h"

namespace {

std::vector<wc::Animator*> animals(wc::Engine& engine, long count) {
    std::string error;
    wc::ControllerPtr controller = wc::AnimatorController::load(engine.content, "player_animal", error);
    std::vector<wc::Animator*> out;
    for (long i = 0; i < count; ++i) {
        auto* a = engine.world.create("animal" + std::to_string(i))->add_component<wc::Animator>();
        a->controller = controller;
        out.push_back(a);
    }
    return out;
}

void BM_FrameWithAnimators(benchmark::State& state) {
    wc::EngineConfig config;
    config.content_dir = WC_CONTENT_DIR;
    config.systems = wc::engine_systems();
    wc::Engine engine(config);
    std::vector<wc::Animator*> list = animals(engine, state.range(0));
    int frame = 0;
    for (auto _ : state) {
        float forward = (++frame / 60) % 2 ? 1.0f : 0.2f;  // switch pace every second
        for (wc::Animator* a : list) {
            a->set_float("Forward", forward, 0.1f, 1.0f / 60);
            a->set_bool("OnGround", true);
        }
        engine.step(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithAnimators)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// The animation, audio and cut-scene steps look for their components among all of a scene's;
// a scene of 4,000 components without any of them shows what that search costs.
void BM_FrameOfAStillScene(benchmark::State& state) {
    wc::EngineConfig config;
    config.content_dir = WC_CONTENT_DIR;
    config.systems = wc::engine_systems();
    wc::Engine engine(config);
    for (long i = 0; i < state.range(0); ++i)
        engine.world.create("rock" + std::to_string(i))->add_component<wc::MeshRenderer>();
    for (auto _ : state) engine.step(1.0 / 60.0);
}
BENCHMARK(BM_FrameOfAStillScene)->Arg(0)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_PoseOfAnAnimal(benchmark::State& state) {
    wc::EngineConfig config;
    config.content_dir = WC_CONTENT_DIR;
    config.systems = wc::engine_systems();
    wc::Engine engine(config);
    wc::Animator* a = animals(engine, 1).front();
    a->set_float("Forward", 0.75f);
    engine.step(1.0 / 60.0);
    for (auto _ : state) benchmark::DoNotOptimize(a->pose());
}
BENCHMARK(BM_PoseOfAnAnimal)->Unit(benchmark::kNanosecond);

}  // namespace
