#include "platform/analytics/Analytics.h"

#include <chrono>
#include <map>

namespace wc {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS sessions (id INTEGER PRIMARY KEY, start_time REAL NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY, session INTEGER NOT NULL, time REAL NOT NULL, name TEXT NOT NULL, value REAL);"
    "CREATE INDEX IF NOT EXISTS events_by_name ON events (name, id)";
constexpr const char* kProbe =
    "SELECT e.id, e.session, e.time, e.name, e.value, s.id, s.start_time FROM events e, sessions s LIMIT 0";

double seconds_since_epoch() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace

Analytics::~Analytics() { close(); }

Analytics::OpenResult Analytics::open(const std::string& path) {
    close();
    OpenResult result = db_.open(path, kSchema, kProbe);
    if (!result.ok)
        return result;
    Statement last_session;
    bool prepared =
        insert_event_.prepare(db_.handle(), "INSERT INTO events (session, time, name, value) VALUES (?1, ?2, ?3, ?4)") &&
        insert_session_.prepare(db_.handle(), "INSERT INTO sessions (id, start_time) VALUES (?1, ?2)") &&
        last_session.prepare(db_.handle(), "SELECT COALESCE(MAX(id), 0) FROM sessions");
    if (!prepared || !last_session.next_row()) {
        result.ok = false;
        result.error = path + ": cannot read the analytics log: " + db_.last_message();
        close();
        return result;
    }
    session_ = last_session.column_int(0);
    return result;
}

void Analytics::close() {
    if (db_.is_open())
        commit();
    insert_event_.finalize();
    insert_session_.finalize();
    db_.close();
    pending_.clear();
    pending_session_start_.reset();
    session_ = 0;
    started_ = false;
}

void Analytics::start() {
    if (started_)
        return;
    started_ = true;
    ++session_;
    pending_session_start_ = seconds_since_epoch();
}

void Analytics::send(const std::string& name, float value) {
    pending_.push_back({started_ ? session_ : 0, seconds_since_epoch(), name, value});
}

void Analytics::commit() {
    if (pending_.empty() && !pending_session_start_)
        return;
    std::string error;
    if (!db_.transaction([this] { return write_pending(); }, error)) {
        last_error_ = "saving analytics to " + db_.path() + " failed: " + error;
        return;
    }
    pending_.clear();
    pending_session_start_.reset();
    last_error_.clear();
}

bool Analytics::write_pending() {
    if (pending_session_start_) {
        insert_session_.reset();
        insert_session_.bind_int(1, session_);
        insert_session_.bind_double(2, *pending_session_start_);
        if (!insert_session_.run())
            return false;
    }
    for (const Event& event : pending_) {
        insert_event_.reset();
        insert_event_.bind_int(1, event.session);
        insert_event_.bind_double(2, event.time);
        insert_event_.bind_text(3, event.name);
        insert_event_.bind_double(4, event.value);
        if (!insert_event_.run())
            return false;
    }
    return true;
}

std::vector<Analytics::EventSummary> Analytics::summary() const {
    std::map<std::string, EventSummary> by_name;
    Statement select;
    if (db_.is_open() &&
        select.prepare(db_.handle(),
                       "SELECT name, COUNT(*),"
                       " (SELECT value FROM events AS latest WHERE latest.name = e.name ORDER BY id DESC LIMIT 1)"
                       " FROM events AS e GROUP BY name")) {
        while (select.next_row()) {
            std::string name = select.column_text(0);
            by_name[name] = {name, static_cast<int>(select.column_int(1)), static_cast<float>(select.column_double(2))};
        }
    }
    for (const Event& event : pending_) {
        EventSummary& entry = by_name[event.name];
        entry.name = event.name;
        ++entry.count;
        entry.last_value = event.value;
    }
    std::vector<EventSummary> rows;
    rows.reserve(by_name.size());
    for (auto& [name, entry] : by_name)
        rows.push_back(std::move(entry));
    return rows;
}

int Analytics::count(const std::string& name) const {
    int total = 0;
    Statement select;
    if (db_.is_open() && select.prepare(db_.handle(), "SELECT COUNT(*) FROM events WHERE name = ?1")) {
        select.bind_text(1, name);
        if (select.next_row())
            total = static_cast<int>(select.column_int(0));
    }
    for (const Event& event : pending_)
        total += event.name == name ? 1 : 0;
    return total;
}

std::optional<float> Analytics::last_value(const std::string& name) const {
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it)
        if (it->name == name)
            return it->value;
    Statement select;
    if (db_.is_open() &&
        select.prepare(db_.handle(), "SELECT value FROM events WHERE name = ?1 ORDER BY id DESC LIMIT 1")) {
        select.bind_text(1, name);
        if (select.next_row())
            return static_cast<float>(select.column_double(0));
    }
    return std::nullopt;
}

} // namespace wc
