#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/WorkerPool.h"

namespace wc::test {

// Every job of a batch runs exactly once, whatever the batch's size against the pool's.
TEST(WorkerPoolTest, RunsEveryJobOnceForAnySizeOfBatchAndPool) {
    struct Case {
        unsigned workers;
        size_t jobs;
    };
    for (Case c : {Case{0, 5}, Case{1, 1}, Case{3, 0}, Case{3, 2}, Case{3, 1000}, Case{7, 64}}) {
        WorkerPool pool(c.workers);
        std::vector<std::atomic<int>> runs(c.jobs);
        pool.run(c.jobs, [&](size_t i) { ++runs[i]; });
        for (size_t i = 0; i < c.jobs; ++i)
            EXPECT_EQ(runs[i].load(), 1) << "job " << i << " of " << c.jobs << " with " << c.workers << " workers";
    }
}

// The workers do take jobs: four jobs that each wait for all four to be running at once end only
// when the caller and three workers run them side by side.
TEST(WorkerPoolTest, WorkersRunJobsBesideTheCaller) {
    WorkerPool pool(3);
    std::mutex mutex;
    std::condition_variable all_in;
    int running = 0;
    bool met = true;
    pool.run(4, [&](size_t) {
        std::unique_lock<std::mutex> lock(mutex);
        ++running;
        all_in.notify_all();
        if (!all_in.wait_for(lock, std::chrono::seconds(10), [&] { return running == 4; })) met = false;
    });
    EXPECT_TRUE(met);
}

// Batches from several threads at once, and a job that runs a batch of its own (a load's jobs
// inside a bake), all end, even with fewer workers than callers.
TEST(WorkerPoolTest, SeveralCallersAndNestedBatchesAllEnd) {
    WorkerPool pool(2);
    std::atomic<int> inner{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([&] { pool.run(8, [&](size_t) { pool.run(5, [&](size_t) { ++inner; }); }); });
    for (std::thread& t : callers) t.join();
    EXPECT_EQ(inner.load(), 4 * 8 * 5);
}

}  // namespace wc::test
