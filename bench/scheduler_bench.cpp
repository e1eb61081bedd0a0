// Cost of a frame's delayed work against the number of sequences that are only waiting.
// A wanderer starts a sequence every frame that lives 23 s, so 60 of them keep about 83,000
// waiting at 60 frames per second; a frame must still cost about what it costs with 1,000.
#include <benchmark/benchmark.h>

#include "FixtureBehaviours.h"
#include "platform/modules/EngineModules.h"

namespace {

wc::Sequence wait_long() { co_await wc::wait_seconds(1e6); }
wc::Sequence wait_one_frame() { co_await wc::wait_frame(); }

void BM_FrameWithWaitingSequences(benchmark::State& state) {
    wc::EngineConfig config;
    config.content_dir = WC_CONTENT_DIR;
    config.systems = wc::engine_systems();
    wc::Engine engine(config);
    auto* owner = engine.world.create("wanderers")->add_component<wc::test::Letters>();
    for (long i = 0; i < state.range(0); ++i) owner->start_sequence(wait_long());
    engine.step(1.0 / 60.0);
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) owner->start_sequence(wait_one_frame());  // 60 starts; resumed next frame
        engine.step(1.0 / 60.0);
    }
    state.counters["waiting"] = double(engine.scheduler.live_sequences());
}

BENCHMARK(BM_FrameWithWaitingSequences)->Arg(1000)->Arg(83000)->Unit(benchmark::kMicrosecond);

}  // namespace
