#pragma once

#include "platform/store/BackgroundWriter.h"
#include "platform/store/Database.h"
#include "platform/store/OpenResult.h"
#include "platform/store/Statement.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wc {

// The analytics log: named events with a float value, kept in a SQLite file so a run can be read
// afterwards (`wildclan --analytics`) and checked by scenarios. Like the preferences store it
// writes on a thread of its own: commit() only hands the frame's events over.
// Tables: sessions (id, start_time) and events (id, session, time, name, value); times are seconds
// since the epoch.
class Analytics {
public:
    using OpenResult = wc::OpenResult;

    struct EventSummary {
        std::string name;
        int count = 0;
        float last_value = 0.0f;
    };

    Analytics() = default;
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // A damaged file is moved aside and a fresh log started; a file that cannot be opened or
    // written for another reason is left as it is, and the events wait in memory for it.
    OpenResult open(const std::string& path);
    // Commits what is pending, then closes; the next open() needs a new start().
    void close();

    // Starts a session numbered one above the highest in the file. The menu calls this each time
    // it starts; later calls in the same run keep the session, so one run of the app is one session.
    void start();
    bool started() const { return started_; }
    int64_t session() const { return session_; }  // 0 until start()

    // Events sent before start() are kept, under session 0.
    void send(const std::string& name, float value);
    // Hands the events sent since the last commit to the writer, which writes them in one
    // transaction. A failed write keeps them for the next try and leaves the reason in last_error().
    void commit();
    size_t pending_events() const { return pending_.size(); }  // sent, not yet committed
    size_t unsaved_events() const { return writer_.unsaved(); }
    // Events that waited for a disk taking none are held within kMaxWaitingBytes, and the oldest
    // give way: how many did this run. The preferences store never gives way like this.
    static constexpr size_t kMaxWaitingBytes = 1 << 20;
    uint64_t dropped_events() const { return dropped_; }
    // Waits until every commit so far is on disk or a try to write them failed; true when saved.
    bool flush() { return writer_.flush(); }
    std::string last_error() const { return writer_.problem(); }

    // These read the file and add the events not yet written. They wait for the writer thread.
    std::vector<EventSummary> summary() const;  // ordered by name
    int count(const std::string& name) const;   // all sessions in this file
    std::optional<float> last_value(const std::string& name) const;

private:
    struct Event {
        int64_t session;
        double time;
        std::string name;
        float value;
    };

    // Events waiting for the writer, oldest first, with the session to record if one started.
    struct Batch {
        std::optional<double> session_start;
        int64_t session = 0;
        std::deque<Event> events;
        size_t bytes = 0;                          // the events' memory, about
        std::atomic<uint64_t>* dropped = nullptr;  // the owner's count of events given way
        bool empty() const { return !session_start && events.empty(); }
        size_t size() const { return events.size() + (session_start ? 1 : 0); }
        void append(Batch&& newer);
        void put_back(Batch&& older);
        // Drops the oldest events beyond kMaxWaitingBytes.
        void keep_newest();
    };

    // The writer thread's.
    bool write(const Batch& batch, std::string& error);
    bool connect(std::string& error);
    // Runs `body` on the writer thread with its connection (none when the file is not open) and the
    // events it has not written; then the events not yet committed count too.
    void read(const std::function<void(const Database* db, const std::vector<const Event*>& unwritten)>& body) const;

    std::string path_;
    std::vector<Event> pending_;
    std::optional<double> pending_session_start_;
    int64_t session_ = 0;
    bool started_ = false;
    std::atomic<uint64_t> dropped_{0};

    // The writer thread's own once it runs.
    Database db_;
    Statement insert_event_;
    Statement insert_session_;
    mutable BackgroundWriter<Batch> writer_;  // last: it stops before what it uses goes
};

}  // namespace wc
