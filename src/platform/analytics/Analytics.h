#pragma once

#include "platform/store/Database.h"
#include "platform/store/OpenResult.h"
#include "platform/store/Statement.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wc {

// The analytics log: named events with a float value, kept in a SQLite file so a run can be read
// afterwards (`wildclan --analytics`) and checked by scenarios.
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

    // Same recovery as Prefs::open: a damaged file is moved aside and a fresh log started.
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
    // Writes the events sent since the last commit in one transaction. A failed commit keeps them
    // pending for the next one and leaves the reason in last_error().
    void commit();
    size_t pending_events() const { return pending_.size(); }
    std::string last_error() const { return last_error_; }

    // These read the file and add the events not yet committed.
    std::vector<EventSummary> summary() const;  // ordered by name
    int count(const std::string& name) const;    // all sessions in this file
    std::optional<float> last_value(const std::string& name) const;

private:
    struct Event {
        int64_t session;
        double time;
        std::string name;
        float value;
    };

    bool write_pending();

    Database db_;
    Statement insert_event_;
    Statement insert_session_;
    std::vector<Event> pending_;
    std::optional<double> pending_session_start_;
    int64_t session_ = 0;
    bool started_ = false;
    std::string last_error_;
};

} // namespace wc
