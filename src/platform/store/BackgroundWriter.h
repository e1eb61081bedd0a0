#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace wc {

// Writes a store's changes on a thread of its own, so no frame waits on the disk.
//
// The owner submits batches of changes from one thread (the main thread); submitting never waits
// and wakes nothing: when the writer holds the queue at that moment, the batch is handed over at the
// next submit, and the writer, at a lower priority, picks up what is queued every 50 ms.
// Batches the thread has not reached yet are merged, and the thread writes what it takes in one go, so the file only ever holds every change up to some
// submitted batch. A failed write keeps its changes queued (newer ones win) and is tried again
// every half second until it works; a write that must never happen (another game holds the file)
// stops trying. Everything the write function and read() run on, the connection in particular,
// belongs to this thread.
//
// Batch needs: bool empty() const; size_t size() const; void append(Batch&& newer);
// void put_back(Batch&& older) (a failed batch goes back in front of the newer ones).
template <class Batch>
class BackgroundWriter {
public:
    enum class Saving { Works, Retrying, Never };
    // Writes one batch; on failure returns false with the reason, and sets `never` when no later
    // try can succeed.
    using WriteFn = std::function<bool(const Batch& batch, std::string& error, bool& never)>;

    BackgroundWriter() = default;
    ~BackgroundWriter() { stop(); }
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // `problem` is why saving does not work yet (empty when it does).
    void start(WriteFn write, Saving mode, std::string problem) {
        stop();
        write_ = std::move(write);
        saving_ = mode;
        problem_ = problem_seen_ = std::move(problem);
        thread_ = std::thread([this] { loop(); });
    }
    bool running() const { return thread_.joinable(); }

    // Tries once more to write what is queued, then ends the thread and forgets everything.
    void stop() {
        hand_over(true);
        if (thread_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                stopping_ = true;
            }
            wake_.notify_all();
            thread_.join();
        }
        std::lock_guard lock(mutex_);
        queued_ = held_ = Batch{};
        numbered_ = held_through_ = submitted_ = saved_through_ = failed_tries_ = 0;
        in_flight_ = 0;
        saving_ = Saving::Works;
        problem_.clear();
        problem_seen_.clear();
        retry_now_ = stopping_ = false;
        read_ = nullptr;
    }

    // Returns the batch's number; saved_through() tells which are on disk.
    uint64_t submit(Batch&& batch) {
        held_.append(std::move(batch));
        held_through_ = ++numbered_;
        hand_over(false);
        return numbered_;
    }
    uint64_t saved_through() const {
        std::lock_guard lock(mutex_);
        return saved_through_;
    }
    size_t unsaved() const {
        std::lock_guard lock(mutex_);
        return held_.size() + queued_.size() + in_flight_;
    }
    // Asked every frame, so it never waits: while the writer holds the queue, the last answer.
    std::string problem() const {
        std::unique_lock lock(mutex_, std::try_to_lock);
        if (lock.owns_lock()) problem_seen_ = problem_;
        return problem_seen_;
    }

    // Waits until every batch submitted so far is on disk or a try to write them failed.
    bool flush() {
        hand_over(true);
        std::unique_lock lock(mutex_);
        const uint64_t target = submitted_;
        const uint64_t tries = failed_tries_;
        retry_now_ = true;
        wake_.notify_all();
        wake_.wait(lock, [&] { return saved_through_ >= target || failed_tries_ > tries || saving_ == Saving::Never; });
        problem_seen_ = problem_;
        return saved_through_ >= target;
    }

    // Runs `body` on the writer thread between writes, with the batch not yet written, and waits
    // for it: what the file holds plus `queued` is then everything submitted, nothing twice.
    void read(const std::function<void(const Batch& queued)>& body) {
        hand_over(true);
        std::unique_lock lock(mutex_);
        if (!thread_.joinable()) {
            body(queued_);
            return;
        }
        read_ = &body;
        wake_.notify_all();
        wake_.wait(lock, [&] { return read_ == nullptr; });
    }

private:
    static constexpr auto kRetryDelay = std::chrono::milliseconds(500);
    static constexpr auto kPollInterval = std::chrono::milliseconds(50);

    // Moves the held batches to the writer's queue; without `wait`, only if the queue is free.
    void hand_over(bool wait) {
        if (held_.empty()) return;
        std::unique_lock lock(mutex_, std::defer_lock);
        if (wait) lock.lock();
        else if (!lock.try_lock()) return;
        queued_.append(std::move(held_));
        held_ = Batch{};
        submitted_ = held_through_;
        // No wake-up: the writer looks every kPollInterval, so the frame never hands its core to it.
    }

    void loop() {
        // Below the frame's priority, so a write never takes a core the frame wants.
        setpriority(PRIO_PROCESS, gettid(), 10);
        std::unique_lock lock(mutex_);
        for (;;) {
            auto ready = [&] { return stopping_ || retry_now_ || read_; };
            wake_.wait_for(lock, saving_ == Saving::Retrying ? kRetryDelay : kPollInterval, ready);
            if (read_) {
                (*read_)(queued_);
                read_ = nullptr;
                wake_.notify_all();
                continue;
            }
            retry_now_ = false;
            if (saving_ == Saving::Never || queued_.empty()) {
                wake_.notify_all();  // a flush() with nothing to write
                if (stopping_) return;
                continue;
            }
            Batch batch = std::move(queued_);
            queued_ = Batch{};
            in_flight_ = batch.size();
            const uint64_t through = submitted_;
            const bool last_try = stopping_;
            lock.unlock();
            std::string error;
            bool never = false;
            const bool saved = write_(batch, error, never);
            lock.lock();
            in_flight_ = 0;
            if (saved) {
                saved_through_ = through;
                saving_ = Saving::Works;
                problem_.clear();
            } else {
                queued_.put_back(std::move(batch));
                ++failed_tries_;
                saving_ = never ? Saving::Never : Saving::Retrying;
                problem_ = error;
            }
            wake_.notify_all();
            if (last_try && (!saved || queued_.empty())) return;
        }
    }

    WriteFn write_;
    std::thread thread_;
    // The submitting thread's own: batches not handed over yet, and the numbers given out.
    Batch held_;
    uint64_t numbered_ = 0;
    uint64_t held_through_ = 0;
    mutable std::string problem_seen_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    Batch queued_;
    uint64_t submitted_ = 0;
    uint64_t saved_through_ = 0;
    uint64_t failed_tries_ = 0;
    size_t in_flight_ = 0;
    Saving saving_ = Saving::Works;
    std::string problem_;
    bool retry_now_ = false;
    bool stopping_ = false;
    const std::function<void(const Batch&)>* read_ = nullptr;
};

}  // namespace wc
