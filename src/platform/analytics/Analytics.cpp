/*
 * Collects named events in memory and has a background writer put them into a SQLite file. Events
 * go from send() into pending_, from commit() as one Batch to the writer, and from there through
 * write() into the file in one transaction. Queries go through read(), which joins the file with
 * the events still queued or pending, so their answers don't depend on how far the writer has got.
 * open() must come before start(), since session numbers continue from the highest one in the
 * file.
 */
#include "platform/analytics/Analytics.h"

#include <sys/statvfs.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <map>

namespace wc {

namespace {

// The free room analytics leave for the game's progress, which comes first.
constexpr uint64_t kReserveBytes = 1 << 20;

// Ids grow with each insert, so the index on name and id finds the newest event of a name without
// a scan.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS sessions (id INTEGER PRIMARY KEY, start_time REAL NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY, session INTEGER NOT NULL, time REAL NOT NULL, name TEXT NOT NULL, value REAL);"
    "CREATE INDEX IF NOT EXISTS events_by_name ON events (name, id)";
// Names every column of both tables, so preparing it fails on a file whose tables have another
// shape, which CREATE TABLE IF NOT EXISTS would leave unnoticed. LIMIT 0 keeps it from returning
// rows.
constexpr const char* kProbe =
    "SELECT e.id, e.session, e.time, e.name, e.value, s.id, s.start_time FROM events e, sessions s LIMIT 0";

// Wall-clock time, so that times from different runs compare. It can jump when the clock is set,
// which is why the queries take the newest event by id.
double seconds_since_epoch() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Analytics::~Analytics() { close(); }

Analytics::OpenResult Analytics::open(const std::string& path) {
    // This also clears the pending events and the session, so nothing sent before open() carries
    // over into the log opened here.
    close();
    path_ = path;
    OpenResult result = db_.open(path, kSchema, kProbe);
    Statement last_session;
    // An empty table gives 0, which makes the first session 1. connect() prepares the insert
    // statements here, before the writer thread exists.
    if (result.ok && !(last_session.prepare(db_.handle(), "SELECT COALESCE(MAX(id), 0) FROM sessions") &&
                       last_session.next_row() && connect(result.error))) {
        result.ok = false;
        result.error = path + ": cannot read the analytics log: " + db_.last_message();
    }
    // After a failed open session_ stays 0, so start() gives session 1 even if the file already
    // has one.
    if (result.ok) session_ = last_session.column_int(0);
    // SQLite can't fully close a connection that still has a live statement, so this goes before
    // db_.close().
    last_session.finalize();
    if (!result.ok) db_.close();  // the writer tries again; the events wait in memory meanwhile
    auto write_fn = [this](const Batch& batch, std::string& error, bool&) { return write(batch, error); };
    using Saving = BackgroundWriter<Batch>::Saving;
    // The writer starts even when the open failed: write() calls connect(), which opens the file
    // again on a later try.
    writer_.start(write_fn, result.ok ? Saving::Works : Saving::Retrying, result.ok ? "" : result.error);
    return result;
}

// The order matters: commit() needs the writer running, the statements may go only once the writer
// has stopped using them, and the database closes after its statements.
void Analytics::close() {
    commit();
    writer_.stop();
    insert_event_.finalize();
    insert_session_.finalize();
    db_.close();
    pending_.clear();
    pending_session_start_.reset();
    session_ = 0;
    started_ = false;
    dropped_ = 0;
}

// Only the start time is noted here; the session row goes out with the next commit(). With 7 as
// the highest id in the file, this run becomes session 8.
void Analytics::start() {
    if (started_) return;
    started_ = true;
    ++session_;
    pending_session_start_ = seconds_since_epoch();
}

// After open() session_ already holds the last run's number, so without the started_ check early
// events would be counted to that run.
void Analytics::send(const std::string& name, float value) {
    pending_.push_back({started_ ? session_ : 0, seconds_since_epoch(), name, value});
}

void Analytics::commit() {
    if (pending_.empty() && !pending_session_start_) return;
    Batch batch{pending_session_start_, session_, {}, 0, &dropped_};
    for (Event& event : pending_) {
        // The name's size must be read before the move below empties it.
        batch.bytes += sizeof(Event) + event.name.size();
        batch.events.push_back(std::move(event));
    }
    pending_.clear();
    pending_session_start_.reset();
    if (writer_.running()) writer_.submit(std::move(batch));
}

// Adds a later batch behind this one, keeping events oldest first. The newer session start wins.
void Analytics::Batch::append(Batch&& newer) {
    if (newer.session_start) {
        session_start = newer.session_start;
        session = newer.session;
    }
    events.insert(events.end(), std::make_move_iterator(newer.events.begin()), std::make_move_iterator(newer.events.end()));
    bytes += newer.bytes;
    dropped = dropped ? dropped : newer.dropped;
    keep_newest();
}

// The mirror of append(): the older events go in front, and a session start already here stays
// because it is the newer one.
void Analytics::Batch::put_back(Batch&& older) {
    if (older.session_start && !session_start) {
        session_start = older.session_start;
        session = older.session;
    }
    events.insert(events.begin(), std::make_move_iterator(older.events.begin()),
                  std::make_move_iterator(older.events.end()));
    bytes += older.bytes;
    dropped = dropped ? dropped : older.dropped;
    keep_newest();
}

// The size taken off must match the one commit() added, or bytes drifts. If an Event takes 56
// bytes and each name 8, an event costs 64: 16384 of them fill the limit exactly, and one more
// pushes out the oldest. A session start is not counted and stays.
void Analytics::Batch::keep_newest() {
    while (bytes > kMaxWaitingBytes && !events.empty()) {
        bytes -= sizeof(Event) + events.front().name.size();
        events.pop_front();
        if (dropped) ++*dropped;
    }
}

// A prepared insert_event_ stands for the whole connection being ready.
bool Analytics::connect(std::string& error) {
    if (insert_event_.is_prepared()) return true;
    if (!db_.is_open()) {
        // Unlike open(), a retry must leave a damaged file where it is.
        OpenResult opened = db_.open(path_, kSchema, kProbe, /*may_move_aside=*/false);
        if (!opened.ok) {
            error = opened.error;
            return false;
        }
    }
    // A session numbered while the file could not be read may already be in it: the events go to it.
    if (!insert_event_.prepare(db_.handle(), "INSERT INTO events (session, time, name, value) VALUES (?1, ?2, ?3, ?4)") ||
        !insert_session_.prepare(db_.handle(), "INSERT OR IGNORE INTO sessions (id, start_time) VALUES (?1, ?2)")) {
        error = path_ + ": " + db_.last_message();
        // It may have been prepared before the other statement failed; left so, the next call
        // would return true at once.
        insert_event_.finalize();
        db_.close();
        return false;
    }
    return true;
}

// The batch is left unchanged, so after a failure the same events can be tried again.
bool Analytics::write(const Batch& batch, std::string& error) {
    // The game's progress shares the disk and comes first: on a nearly full one the events wait.
    struct statvfs disk {};
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    // With 4096-byte blocks, 200 free ones make 819200 bytes, under the reserve of 1048576, so the
    // write waits; 256 blocks just pass. A path without a folder or a failing statvfs skips the
    // check.
    if (!folder.empty() && statvfs(folder.c_str(), &disk) == 0 && uint64_t(disk.f_bavail) * disk.f_frsize < kReserveBytes) {
        error = "only " + std::to_string(uint64_t(disk.f_bavail) * disk.f_frsize / 1024) + " KB free beside " + path_ +
                ", kept for the game's progress; analytics wait in memory";
        return false;
    }
    if (!connect(error)) return false;
    std::string reason;
    // One transaction for the whole batch, so a retry after a failure doesn't store some events
    // twice.
    bool ok = db_.transaction(
        [&] {
            if (batch.session_start) {
                insert_session_.reset();
                insert_session_.bind_int(1, batch.session);
                insert_session_.bind_double(2, *batch.session_start);
                if (!insert_session_.run()) return false;
            }
            for (const Event& event : batch.events) {
                // SQLite refuses new bindings on a statement that has run until it is reset.
                insert_event_.reset();
                insert_event_.bind_int(1, event.session);
                insert_event_.bind_double(2, event.time);
                insert_event_.bind_text(3, event.name);
                // SQLite stores a NaN as NULL, which this column allows; it reads back as 0.
                insert_event_.bind_double(4, event.value);
                if (!insert_event_.run()) return false;
            }
            return true;
        },
        reason);
    if (!ok) error = "saving analytics to " + path_ + " failed: " + reason;
    return ok;
}

// The list runs from oldest to newest, queued before pending, and callers rely on that for the
// last value. The pointers hold only during the call.
void Analytics::read(const std::function<void(const Database* db, const std::vector<const Event*>& unwritten)>& body) const {
    writer_.read([&](const Batch& queued) {
        std::vector<const Event*> unwritten;
        for (const Event& event : queued.events) unwritten.push_back(&event);
        for (const Event& event : pending_) unwritten.push_back(&event);
        body(db_.is_open() ? &db_ : nullptr, unwritten);
    });
}

std::vector<Analytics::EventSummary> Analytics::summary() const {
    std::map<std::string, EventSummary> by_name;
    read([&](const Database* db, const std::vector<const Event*>& unwritten) {
        Statement select;
        if (db && select.prepare(db->handle(),
                                 "SELECT name, COUNT(*),"
                                 " (SELECT value FROM events AS latest WHERE latest.name = e.name ORDER BY id DESC LIMIT 1)"
                                 " FROM events AS e GROUP BY name")) {
            while (select.next_row()) {
                std::string name = select.column_text(0);
                by_name[name] = {name, static_cast<int>(select.column_int(1)), static_cast<float>(select.column_double(2))};
            }
        }
        // These are newer than any row in the file, so each one replaces the last value. Three
        // stored events ending in 3 and an unwritten 4 give count 4, last value 4.
        for (const Event* event : unwritten) {
            EventSummary& entry = by_name[event->name];
            entry.name = event->name;
            ++entry.count;
            entry.last_value = event->value;
        }
    });
    std::vector<EventSummary> rows;
    rows.reserve(by_name.size());
    for (auto& [name, entry] : by_name) rows.push_back(std::move(entry));
    return rows;
}

int Analytics::count(const std::string& name) const {
    int total = 0;
    read([&](const Database* db, const std::vector<const Event*>& unwritten) {
        Statement select;
        if (db && select.prepare(db->handle(), "SELECT COUNT(*) FROM events WHERE name = ?1")) {
            select.bind_text(1, name);
            if (select.next_row()) total = static_cast<int>(select.column_int(0));
        }
        for (const Event* event : unwritten) total += event->name == name ? 1 : 0;
    });
    return total;
}

// Searches the unwritten events from the newest back and asks the file only if none matches. The
// result is empty for a name that was never logged.
std::optional<float> Analytics::last_value(const std::string& name) const {
    std::optional<float> value;
    read([&](const Database* db, const std::vector<const Event*>& unwritten) {
        for (auto it = unwritten.rbegin(); it != unwritten.rend() && !value; ++it)
            if ((*it)->name == name) value = (*it)->value;
        Statement select;
        if (!value && db &&
            select.prepare(db->handle(), "SELECT value FROM events WHERE name = ?1 ORDER BY id DESC LIMIT 1")) {
            select.bind_text(1, name);
            if (select.next_row()) value = static_cast<float>(select.column_double(0));
        }
    });
    return value;
}

}  // namespace wc
