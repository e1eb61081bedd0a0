// Cost of the store's once-per-frame commit to the frame: 8 changed keys against a frame with no
// change; and, for scale, the same 8 keys waited for until the writer thread has them on disk.
#include "platform/store/Prefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// mkdtemp writes the unique name over the X's in place, so it needs the string's own buffer. Each
// call makes a new folder, so no benchmark starts with another's keys.
std::string fresh_store_path() {
    std::string dir = std::filesystem::temp_directory_path().string() + "/wc_bench_XXXXXX";
    if (!mkdtemp(dir.data())) return ":memory:";
    return dir + "/prefs.db";
}

// The timed part covers building the key names and setting the values as well as the commit.
void BM_CommitEightChangedKeys(benchmark::State& state) {
    const std::string path = fresh_store_path();
    wc::Prefs prefs;
    if (!prefs.open(path).ok) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        // The frame number grows with each pass, so all eight values differ from those committed
        // before.
        for (int key = 0; key < 8; ++key) prefs.set_int("key" + std::to_string(key), frame);
        prefs.commit();
    }
    // Closed before the folder is removed, so the store is no longer using the file.
    prefs.close();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_CommitEightChangedKeys);

// Differs from the benchmark above by the flush alone, so the gap between the two is the wait for
// the disk.
void BM_CommitEightChangedKeysUntilOnDisk(benchmark::State& state) {
    const std::string path = fresh_store_path();
    wc::Prefs prefs;
    if (!prefs.open(path).ok) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int key = 0; key < 8; ++key) prefs.set_int("key" + std::to_string(key), frame);
        prefs.commit();
        prefs.flush();
    }
    prefs.close();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_CommitEightChangedKeysUntilOnDisk);

// The first commit stores the value before timing starts, so each timed set repeats what is
// already there.
void BM_CommitNothingChanged(benchmark::State& state) {
    const std::string path = fresh_store_path();
    wc::Prefs prefs;
    if (!prefs.open(path).ok) {
        state.SkipWithError("cannot open the store");
        return;
    }
    prefs.set_float("sound", 0.5f);
    prefs.commit();
    // The set stays inside the loop, so the cost of finding the value unchanged is counted too.
    for (auto _ : state) {
        prefs.set_float("sound", 0.5f);
        prefs.commit();
    }
    prefs.close();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_CommitNothingChanged);

}  // namespace
