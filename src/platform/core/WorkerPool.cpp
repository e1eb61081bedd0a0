/*
 * Spreads a batch of numbered jobs over a fixed set of threads, with the calling thread helping,
 * and returns once all are done. Callers and workers take indexes under one mutex and run the jobs
 * without it.
 */
#include "platform/core/WorkerPool.h"

#include <algorithm>

namespace wc {

WorkerPool::WorkerPool(unsigned workers) {
    threads_.reserve(workers);
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    has_work_.notify_all();
    for (std::thread& t : threads_) t.join();
}

// One less than the cores, as the caller of run() works too: 16 cores give 7, an unknown count (0)
// gives none.
unsigned WorkerPool::default_workers() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1; }

size_t WorkerPool::take(Batch& batch) {
    size_t index = batch.next++;
    // Called with the mutex held. A batch with no index left must leave the list, or workers would
    // take indexes past its end.
    if (batch.next == batch.count) open_.erase(std::find(open_.begin(), open_.end(), &batch));
    return index;
}

void WorkerPool::run(size_t count, const std::function<void(size_t)>& job) {
    if (count == 0) return;
    Batch batch{count, &job};
    std::unique_lock<std::mutex> lock(mutex_);
    open_.push_back(&batch);
    has_work_.notify_all();
    while (batch.next < batch.count) {
        size_t index = take(batch);
        lock.unlock();
        job(index);
        lock.lock();
        ++batch.done;
    }
    // The batch lives on this stack frame, so it must outlast the last worker's count.
    batch_done_.wait(lock, [&] { return batch.done == batch.count; });
}

void WorkerPool::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        has_work_.wait(lock, [&] { return stopping_ || !open_.empty(); });
        if (open_.empty()) return;
        Batch& batch = *open_.front();
        size_t index = take(batch);
        lock.unlock();
        (*batch.job)(index);
        lock.lock();
        if (++batch.done == batch.count) batch_done_.notify_all();
    }
}

}  // namespace wc
