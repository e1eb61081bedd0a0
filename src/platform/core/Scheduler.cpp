/*
 * Runs timed sequences (coroutines) and delayed method calls for behaviours. A started sequence
 * takes a slot and runs at once up to its first wait, where suspend files an entry in the list or
 * heap for that kind of wait. Once per frame run_due makes the due calls, then gathers the
 * finished waits and resumes their sequences. Slots are reused, so waiting entries carry a slot
 * generation; stopping a sequence leaves its entries behind, and they are dropped when next met.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Registry.h"

namespace wc {

// ---- Sequence ----------------------------------------------------------------------------------

void Sequence::promise_type::unhandled_exception() {
    // Rethrowing is how the handler gets at the exception's type. Returning normally takes the
    // coroutine to its final suspend point, so the exception ends this sequence and doesn't pass
    // through resume.
    try {
        throw;
    } catch (const std::exception& e) {
        scheduler->log().error(std::string("a timed sequence threw: ") + e.what());
    } catch (...) {
        scheduler->log().error("a timed sequence threw");
    }
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed before the new one is taken, and the source is
        // emptied, so each frame has one owner to destroy it.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

// Relies on start having put the scheduler into the promise before the first resume.
void WaitAwaiter::await_suspend(Sequence::Handle h) { h.promise().scheduler->suspend(h, kind, seconds, load); }

WaitAwaiter wait_load(std::shared_ptr<LoadOperation> load) { return {WaitKind::Load, 0, std::move(load)}; }

// ---- Scheduler ---------------------------------------------------------------------------------

// Durations come from float fields (0.2f is a little more than 0.2): a wait is due once the clock is
// within this of its time, so such a wait ends in the frame a player would expect.
constexpr double kDueSlack = 1e-6;

Scheduler::~Scheduler() {
    for (auto& slot : slots_)
        if (slot.live) slot.handle.destroy();
}

// Puts the new slot at the head of the owner's linked list. Starting slots 4 and then 7 gives
// first_sequence_ = 7, with 7.next = 4 and 4.prev = 7, so stop_all frees the newest first.
int32_t Scheduler::allocate_slot(Behaviour& owner, std::coroutine_handle<> handle) {
    int32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = int32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.handle = handle;
    s.owner = &owner;
    // Slot numbers are reused and say nothing about age, so the resume order needs a counter of
    // its own.
    s.start_order = next_start_order_++;
    s.live = true;
    s.prev = -1;
    s.next = owner.first_sequence_;
    owner.scheduler_ = this;
    if (s.next >= 0) slots_[s.next].prev = index;
    owner.first_sequence_ = index;
    ++live_;
    return index;
}

void Scheduler::free_slot(int32_t index) {
    Slot& s = slots_[index];
    if (s.prev >= 0) slots_[s.prev].next = s.next;
    else s.owner->first_sequence_ = s.next;
    if (s.next >= 0) slots_[s.next].prev = s.prev;
    std::coroutine_handle<> h = s.handle;
    // Raising the generation makes old entries stale: a wake that noted generation 3 no longer
    // matches once the slot is at 4, even when a new sequence lives there.
    s = Slot{{}, nullptr, 0, s.generation + 1, -1, -1, false};
    free_slots_.push_back(index);
    --live_;
    // Destroying the frame runs the destructors of its locals, which may call back into the
    // scheduler, so the slot is unlinked and reset before this.
    h.destroy();
}

bool Scheduler::current(int32_t slot, uint32_t generation) const {
    return slots_[slot].live && slots_[slot].generation == generation;
}

void Scheduler::start(Behaviour& owner, Sequence sequence) {
    // From here the scheduler owns the frame and must destroy it on each path that doesn't give it
    // a slot.
    Sequence::Handle h = sequence.release();
    if (!h) return;
    // A sequence on an inactive object never runs, as on a deactivated one.
    if (!owner.game_object().active_in_hierarchy()) {
        h.destroy();
        return;
    }
    int32_t slot = allocate_slot(owner, h);
    // Both promise fields must be set before the first resume, because suspend reads them at the
    // first wait.
    h.promise().scheduler = this;
    h.promise().slot = slot;
    resume(slot);
}

void Scheduler::resume(int32_t slot) {
    // The handle is copied because the sequence may start others while it runs, and a growing
    // slots_ would invalidate a reference into it.
    std::coroutine_handle<> h = slots_[slot].handle;
    h.resume();
    // The sequence may have finished, or been stopped from inside (its object deactivated).
    if (slots_[slot].live && slots_[slot].handle == h && h.done()) free_slot(slot);
}

void Scheduler::stop_all(Behaviour& owner) {
    while (owner.first_sequence_ >= 0) free_slot(owner.first_sequence_);
}

int Scheduler::live_count(const Behaviour& owner) const {
    int n = 0;
    for (int32_t i = owner.first_sequence_; i >= 0; i = slots_[i].next) ++n;
    return n;
}

void Scheduler::suspend(Sequence::Handle h, WaitKind kind, double seconds, std::shared_ptr<LoadOperation> load) {
    int32_t slot = h.promise().slot;
    // Start order and generation are copied in, so heaps can sort entries without looking at slots
    // that may have changed hands. The frame count lets run_due hold back a wait begun in the same
    // frame.
    Wake wake{0, slots_[slot].start_order, slot, slots_[slot].generation, time_.frame_count()};
    switch (kind) {
        case WaitKind::Frame: frame_waits_.push_back(wake); break;
        case WaitKind::Scaled:
            wake.due = time_.time() + seconds;
            scaled_.push(wake);
            break;
        case WaitKind::Realtime:
            wake.due = time_.unscaled_time() + seconds;
            realtime_.push(wake);
            break;
        case WaitKind::Load: load_waits_.push_back({std::move(load), slot, wake.generation}); break;
    }
}

void Scheduler::schedule(Call call) {
    calls_.push_back(std::move(call));
    // The standard heap functions put the largest element first; std::greater turns that round, so
    // the earliest due call is at the front.
    std::push_heap(calls_.begin(), calls_.end(), std::greater<Call>());
}

void Scheduler::invoke(Behaviour& owner, const std::string& method, double delay, double rate) {
    schedule({time_.time() + delay, next_call_order_++, &owner, method, rate, false});
}

void Scheduler::invoke(Behaviour& owner, TypedCall method, double delay, double rate) {
    schedule({time_.time() + delay, next_call_order_++, &owner, {}, rate, false, method});
}

template <class Key>
void Scheduler::cancel_matching(const Behaviour& owner, const Key& key) {
    // Entries are marked and not erased, as erasing from the middle would break the heap order.
    // run_due discards them when they reach the front.
    for (auto& call : calls_)
        if (call.is(owner, key)) call.cancelled = true;
    // The call being made has already left the heap, so it is marked separately; this is how a
    // repeating call can cancel itself.
    if (running_call_ && running_call_->is(owner, key)) running_call_->cancelled = true;
}

template <class Key>
bool Scheduler::any_matching(const Behaviour& owner, const Key& key) const {
    for (auto& call : calls_)
        if (!call.cancelled && call.is(owner, key)) return true;
    return false;
}

void Scheduler::cancel_invoke(const Behaviour& owner) { cancel_matching(owner, Call::Any{}); }
void Scheduler::cancel_invoke(const Behaviour& owner, const std::string& method) { cancel_matching(owner, method); }
void Scheduler::cancel_invoke(const Behaviour& owner, TypedCall method) { cancel_matching(owner, method); }
bool Scheduler::is_invoking(const Behaviour& owner) const { return any_matching(owner, Call::Any{}); }
bool Scheduler::is_invoking(const Behaviour& owner, const std::string& method) const { return any_matching(owner, method); }
bool Scheduler::is_invoking(const Behaviour& owner, TypedCall method) const { return any_matching(owner, method); }

void Scheduler::collect_due(WakeHeap& heap, double now, std::vector<Wake>& due) {
    std::vector<Wake> too_new;
    // As an example, 0.2f widens to about 0.200000003, which is 3e-9 past a clock at 0.2 and well
    // inside the slack.
    while (!heap.empty() && heap.top().due <= now + kDueSlack) {
        Wake w = heap.top();
        heap.pop();
        if (!current(w.slot, w.generation)) continue;
        // Set aside until the loop ends: pushed back at once, the entry would come to the top
        // again and the loop would not finish.
        if (w.frame == time_.frame_count()) too_new.push_back(w);
        else due.push_back(w);
    }
    for (auto& w : too_new) heap.push(w);
}

bool Scheduler::make_call(Call& call, Behaviour& owner) {
    if (call.typed) {
        running_call_ = &call;
        bool of_its_class = call.typed(owner);
        running_call_ = nullptr;
        // A typed call reports a wrong class through its return value, and the false passed on
        // keeps the call from repeating.
        if (!of_its_class) log_.error("delayed call: the method is not one of " + owner.class_info().name + "'s");
        return of_its_class;
    }
    const MethodInfo* method = owner.class_info().find_method(call.method);
    if (!method) {
        log_.error("delayed call: " + owner.class_info().name + " has no method \"" + call.method + "\"");
        return false;
    }
    std::string error;
    running_call_ = &call;
    // A failure while calling a named method is only logged. The result is still true, so a
    // repeating call stays scheduled; only a missing method ends it.
    if (!method->call_without_arguments(owner, error))
        log_.error("delayed call " + owner.class_info().name + "." + call.method + ": " + error);
    running_call_ = nullptr;
    return true;
}

void Scheduler::run_due() {
    // Delayed calls.
    const double now = time_.time();
    // Calls scheduled while this loop runs get this order or a higher one. If it is 40, a
    // zero-delay call made from inside gets 40 and is left for a later run, so a method that
    // reschedules itself can't trap the loop.
    const uint64_t first_new_order = next_call_order_;
    std::vector<Call> repeats;
    while (!calls_.empty() && calls_.front().due <= now + kDueSlack && calls_.front().order < first_new_order) {
        std::pop_heap(calls_.begin(), calls_.end(), std::greater<Call>());
        Call call = std::move(calls_.back());
        calls_.pop_back();
        Behaviour* owner = call.owner.get();
        if (call.cancelled || !owner) continue;
        if (!make_call(call, *owner)) continue;
        // The owner is looked up again because the call may have destroyed it, and cancelled may
        // have been set through running_call_.
        if (call.rate >= 0 && call.owner.get() && !call.cancelled) {
            // The next time counts from the due time and not from now, so late frames add no
            // drift: due 1.0 at rate 0.5, run at 1.02, gives 1.5. The minimum step makes a zero
            // rate still move forward.
            call.due += std::max(call.rate, 1e-4);
            repeats.push_back(std::move(call));
        }
    }
    // Repeats go back only after the loop, so a call runs at most once per frame even when several
    // of its periods have passed.
    for (auto& call : repeats) {
        calls_.push_back(std::move(call));
        std::push_heap(calls_.begin(), calls_.end(), std::greater<Call>());
    }

    // Sequences whose wait is over, in the order they were started.
    auto& due = due_scratch_;
    due.clear();
    const uint64_t frame = time_.frame_count();
    std::vector<Wake> later;
    for (auto& w : frame_waits_) {
        if (!current(w.slot, w.generation)) continue;
        (w.frame < frame ? due : later).push_back(w);
    }
    frame_waits_.swap(later);
    collect_due(scaled_, time_.time(), due);
    collect_due(realtime_, time_.unscaled_time(), due);
    for (size_t i = 0; i < load_waits_.size();) {
        LoadWake& lw = load_waits_[i];
        if (!current(lw.slot, lw.generation)) {
            load_waits_.erase(load_waits_.begin() + i);
        } else if (lw.load->is_done()) {
            // A failed or replaced load counts as done too, so its waiting sequence resumes and
            // can check the outcome.
            due.push_back({0, slots_[lw.slot].start_order, lw.slot, lw.generation, 0});
            load_waits_.erase(load_waits_.begin() + i);
        } else {
            ++i;
        }
    }
    // The waits come from four separate containers; sorting by start order makes the result
    // independent of which kind of wait ended.
    std::sort(due.begin(), due.end(), [](const Wake& a, const Wake& b) { return a.start_order < b.start_order; });
    std::vector<Wake> resuming;
    resuming.swap(due);
    // The generation is checked again because a sequence resumed earlier in this loop may have
    // stopped a later one.
    for (auto& w : resuming)
        if (current(w.slot, w.generation)) resume(w.slot);
    resuming.clear();
    // Returns the emptied buffer to due_scratch_, so its capacity is reused in the next frame.
    due.swap(resuming);
}

}  // namespace wc
