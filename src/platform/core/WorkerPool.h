#pragma once
// A fixed set of worker threads, started with the engine, that share out batches of independent
// jobs (a navigation mesh's tiles, the animals' meshes of a scene being loaded). Threads are never
// started in the middle of a load: in the browser a thread only starts once the page gets control
// back, which a caller waiting for its jobs never gives. The caller works on its own batch too, so a
// batch ends even while every worker is busy with another caller's.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace wc {

class WorkerPool {
public:
    // `workers` threads beside the callers; 0 runs every job on its caller.
    explicit WorkerPool(unsigned workers = default_workers());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs job(0) .. job(count - 1), in any order and on any of the threads, and returns once all
    // have. Any thread may call it, several at once.
    void run(size_t count, const std::function<void(size_t)>& job);
    unsigned workers() const { return unsigned(threads_.size()); }
    // One thread fewer than the machine's cores, at most 7: a caller and seven workers keep a
    // navigation bake near its fastest without taking the whole of a shared machine.
    static unsigned default_workers();

private:
    struct Batch {
        size_t count;
        const std::function<void(size_t)>* job;
        size_t next = 0;  // the first job nobody took yet
        size_t done = 0;
    };
    void work();
    // Takes the next job of `batch` (the lock held); drops the batch from the queue once all are taken.
    size_t take(Batch& batch);

    std::mutex mutex_;
    std::condition_variable has_work_;
    std::condition_variable batch_done_;
    std::deque<Batch*> open_;  // batches with jobs nobody took yet, oldest first
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace wc
