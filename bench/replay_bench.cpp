// What recording a play costs: the bot plays the whole mission chain from a fresh store, once
// plain and once recording, three times each in turn. Reports the frame's cost (the bot's controls
// and the step) both ways, the difference a frame against that cost and against a 60 Hz frame,
// and how many bytes a minute of play takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "drivers/Autoplay.h"
#include "launch/EngineSetup.h"
#include "launch/Recording.h"
#include "platform/core/Engine.h"
#include "platform/core/StateDigest.h"
#include "platform/input/Input.h"

namespace {

struct Play {
    double frame_seconds = 0;  // mean
    double minutes = 0;
    size_t bytes = 0;
};

Play play_chain(bool record) {
    wc::TempDir dir;
    wc::Options options;
    options.data_dir = dir.make("wc-replay-bench");
    auto engine = wc::make_engine(options, true);
    std::string error;
    if (!engine->scenes.load_now(0, error)) return {};
    std::optional<wc::Recording> recording;
    if (record) recording.emplace(*engine, options, "0", "bench");
    wc::Autoplay bot = wc::autoplay_for(*engine, options);
    double total = 0;
    long frames = 0;
    for (;;) {
        auto start = std::chrono::steady_clock::now();
        if (!bot.before_frame()) break;
        engine->step(1.0 / 60.0);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    Play play{total / double(std::max(frames, 1L)), engine->time.unscaled_time() / 60, 0};
    if (recording) play.bytes = recording->bytes();
    return play;
}

void BM_RecordingTheMissionChain(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> plain, recorded;
        Play last;
        for (int round = 0; round < 3; ++round) {
            plain.push_back(play_chain(false).frame_seconds);
            last = play_chain(true);
            recorded.push_back(last.frame_seconds);
        }
        std::sort(plain.begin(), plain.end());
        std::sort(recorded.begin(), recorded.end());
        const double a = plain[1], b = recorded[1], extra = b - a;
        state.counters["frame_us_plain"] = a * 1e6;
        state.counters["frame_us_recording"] = b * 1e6;
        state.counters["extra_us_a_frame"] = extra * 1e6;
        state.counters["extra_percent_of_the_frame"] = extra / a * 100;
        state.counters["extra_percent_of_60Hz"] = extra / (1.0 / 60) * 100;
        state.counters["bytes_a_minute"] = double(last.bytes) / std::max(last.minutes, 1e-9);
    }
}
BENCHMARK(BM_RecordingTheMissionChain)->Iterations(1)->Unit(benchmark::kSecond);

// The two parts of recording's cost a frame on its own, where the whole frame's difference is in
// the machine's noise: the checkpoint digest of the busiest mission's play scene (made once every
// 60 frames), and one input feed written to the journal (the bot changes two axes a frame).
void BM_CheckpointDigestOfMissionFive(benchmark::State& state) {
    wc::TempDir dir;
    wc::Options options;
    options.data_dir = dir.make("wc-replay-bench");
    auto engine = wc::make_engine(options, true);
    engine->prefs.set_int("lvl_load", 5);
    std::string error;
    if (!engine->scenes.load_now(1, error)) return state.SkipWithError(error.c_str());
    for (int i = 0; i < 120; ++i) engine->step(1.0 / 60.0);
    for (auto _ : state) benchmark::DoNotOptimize(wc::checkpoint_digest(*engine));
    state.counters["objects"] = double(engine->world.objects().size());
}
BENCHMARK(BM_CheckpointDigestOfMissionFive)->Unit(benchmark::kMicrosecond);

void BM_InputFeed(benchmark::State& state) {
    wc::TempDir dir;
    wc::Options options;
    options.data_dir = dir.make("wc-replay-bench");
    auto engine = wc::make_engine(options, true);
    std::optional<wc::Recording> recording;
    if (state.range(0)) recording.emplace(*engine, options, "0", "bench");
    wc::Input& input = *engine->system<wc::Input>();
    float value = 0;
    for (auto _ : state) {
        value = value > 0.5f ? 0.1f : value + 0.01f;
        input.set_axis("Horizontal", value);
    }
    state.SetLabel(state.range(0) ? "recording" : "plain");
}
BENCHMARK(BM_InputFeed)->Arg(0)->Arg(1);

}  // namespace
