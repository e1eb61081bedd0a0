#pragma once
// Timed sequences: C++20 coroutines started on a behaviour.
//
//   wc::Sequence playscreen::Screen() {
//       co_await wc::wait_seconds(2);   // scaled time: held while the time scale is 0
//       Sel_screen(3);
//   }
//   start_sequence(Screen());
//
// A sequence runs at once until its first wait, and is resumed by the scheduler in the frame
// step for delayed work. It ends with its object's destruction or deactivation.
#include <cstdint>
#include <memory>

#include "platform/core/Coroutine.h"

namespace wc {

class LoadOperation;
class Scheduler;

class Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;  // the scheduler it runs on, and its slot there, once started
        int32_t slot = -1;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

enum class WaitKind { Frame, Scaled, Realtime, Load };

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::shared_ptr<LoadOperation> load;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait_frame() { return {WaitKind::Frame, 0, nullptr}; }
inline WaitAwaiter wait_seconds(double scaled_seconds) { return {WaitKind::Scaled, scaled_seconds, nullptr}; }
inline WaitAwaiter wait_realtime(double real_seconds) { return {WaitKind::Realtime, real_seconds, nullptr}; }
WaitAwaiter wait_load(std::shared_ptr<LoadOperation> load);

}  // namespace wc
