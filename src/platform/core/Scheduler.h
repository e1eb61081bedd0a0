#pragma once
// Delayed calls and timed sequences. Waiting costs nothing per frame: timed waits sit in heaps
// ordered by their due time, so a frame only touches the work that is due.
#include <cstdint>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace wc {

class Behaviour;
class Log;
class Time;
struct MethodInfo;

class Scheduler {
public:
    Scheduler(Time& time, Log& log) : time_(time), log_(log) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void start(Behaviour& owner, Sequence sequence);
    void stop_all(Behaviour& owner);
    int live_count(const Behaviour& owner) const;
    size_t live_sequences() const { return live_; }

    // Delayed calls name their method (content's) or carry it (code's); without either, every call
    // of the owner is meant.
    using TypedCall = bool (*)(Behaviour&);  // as Behaviour::TypedCall
    void invoke(Behaviour& owner, const std::string& method, double delay, double rate);
    void invoke(Behaviour& owner, TypedCall method, double delay, double rate);
    void cancel_invoke(const Behaviour& owner);
    void cancel_invoke(const Behaviour& owner, const std::string& method);
    void cancel_invoke(const Behaviour& owner, TypedCall method);
    bool is_invoking(const Behaviour& owner) const;
    bool is_invoking(const Behaviour& owner, const std::string& method) const;
    bool is_invoking(const Behaviour& owner, TypedCall method) const;

    // The frame's scheduler step: due delayed calls by due time then scheduling order,
    // then due sequences in the order they were started.
    void run_due();

    // Called by the awaiters and by a sequence that threw.
    void suspend(Sequence::Handle h, WaitKind kind, double seconds, std::shared_ptr<class LoadOperation> load);
    Log& log() const { return log_; }

private:
    struct Slot {
        std::coroutine_handle<> handle;
        Behaviour* owner = nullptr;
        uint64_t start_order = 0;
        uint32_t generation = 0;
        int32_t prev = -1, next = -1;  // the owner's list of live sequences
        bool live = false;
    };
    struct Wake {
        double due;
        uint64_t start_order;
        int32_t slot;
        uint32_t generation;
        uint64_t frame;  // frame in which the wait began; never resumed in that frame
        bool operator>(const Wake& o) const { return due != o.due ? due > o.due : start_order > o.start_order; }
    };
    struct LoadWake {
        std::shared_ptr<class LoadOperation> load;
        int32_t slot;
        uint32_t generation;
    };
    struct Call {
        double due;
        uint64_t order;
        Ref<Behaviour> owner;
        std::string method;  // looked up on the owner's class when due, unless `typed` is set
        double rate;         // < 0: once
        bool cancelled = false;
        TypedCall typed = nullptr;
        struct Any {};
        bool is(const Behaviour& who, Any) const { return owner.get() == &who; }
        bool is(const Behaviour& who, const std::string& name) const {
            return owner.get() == &who && !typed && method == name;
        }
        bool is(const Behaviour& who, TypedCall call) const { return owner.get() == &who && typed == call; }
        bool operator>(const Call& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    using WakeHeap = std::priority_queue<Wake, std::vector<Wake>, std::greater<Wake>>;

    int32_t allocate_slot(Behaviour& owner, std::coroutine_handle<> handle);
    void free_slot(int32_t slot);
    bool current(int32_t slot, uint32_t generation) const;
    // Resumes the sequence and frees it when it has finished.
    void resume(int32_t slot);
    void collect_due(WakeHeap& heap, double now, std::vector<Wake>& due);
    void schedule(Call call);
    // Makes a due call; false when its method is not one of its owner's, so it does not repeat.
    bool make_call(Call& call, Behaviour& owner);
    template <class Key>
    void cancel_matching(const Behaviour& owner, const Key& key);
    template <class Key>
    bool any_matching(const Behaviour& owner, const Key& key) const;

    Time& time_;
    Log& log_;
    std::vector<Slot> slots_;
    std::vector<int32_t> free_slots_;
    size_t live_ = 0;
    uint64_t next_start_order_ = 0;
    std::vector<Wake> frame_waits_;
    WakeHeap scaled_;
    WakeHeap realtime_;
    std::vector<LoadWake> load_waits_;
    std::vector<Call> calls_;       // a min-heap by (due, order); a vector so cancels can mark entries
    Call* running_call_ = nullptr;  // the call being made, out of the heap, so a cancel from inside it counts
    uint64_t next_call_order_ = 0;
    std::vector<Wake> due_scratch_;
};

}  // namespace wc
