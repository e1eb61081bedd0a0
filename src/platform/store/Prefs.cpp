/*
 * Keeps typed key/value settings in memory and saves the changed ones to a SQLite table from a
 * background thread. Opening takes the lock file, loads the rows into values_ and starts the
 * writer, or picks a mode that retries or never writes when the file cannot be used. Setters
 * change values_ and mark the key in changed_; commit() gathers the marked keys into a batch,
 * which write() later stores on the writer thread after checking the connection and the file's
 * identity. Once the writer runs, db_, upsert_, opened_, on_disk_ and write_whole_ are its own,
 * while values_, changed_ and warnings_ stay with the caller; notices_ crosses between them under
 * a mutex. Closing therefore joins the thread before it touches the connection.
 */
#include "platform/store/Prefs.h"

#include "platform/store/Persist.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <utility>

namespace wc {

namespace {

constexpr const char* kMemoryPath = ":memory:";
// The value column has no declared type, so SQLite keeps whatever storage type a row was given;
// load() has to check it against the kind.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value)";
// Reads no rows: compiling it is the test, since that fails when the table or one of these columns
// is missing.
constexpr const char* kProbe = "SELECT key, kind, value FROM prefs LIMIT 0";
// The key is the primary key, so a row already there is replaced and writing the same batch twice
// leaves the same table.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
// Rows the game cannot read are moved here, out of the game's way but kept.
constexpr const char* kSetAsideTable = "prefs_set_aside";
// Has neither a primary key nor a check on the kind, so one key can be set aside more than once
// and kinds that prefs refuses still fit.
constexpr const char* kSetAsideSchema = "CREATE TABLE IF NOT EXISTS prefs_set_aside (key TEXT, kind TEXT, value)";
constexpr const char* kSetAsideRow = "INSERT INTO prefs_set_aside SELECT key, kind, value FROM prefs WHERE key = ?1";
constexpr const char* kDeleteRow = "DELETE FROM prefs WHERE key = ?1";

// Indexed like the alternatives of Prefs::Value.
constexpr std::string_view kKindNames[] = {"int", "float", "string"};

// The lock file beside the store also names the file its journal was written for ("inode N"), so a
// journal a killed run left is never replayed into another file moved to the path since.
uint64_t journal_owner(const std::string& path) {
    std::ifstream in(path + ".lock");
    std::string word;
    uint64_t inode = 0;
    // A lock file that is missing, still empty or worded otherwise gives 0, which stands for
    // "owner unknown".
    return in >> word >> inode && word == "inode" ? inode : 0;
}

void note_journal_owner(const std::string& path, uint64_t inode) {
    // Truncating rewrites the same file instead of replacing it, so the flock held on it stays in
    // force; closing this second descriptor does not drop that lock.
    std::ofstream(path + ".lock", std::ios::trunc) << "inode " << inode << "\n";
}

// Moves "<path>-wal" and "-shm" to "<path>-wal.not-ours-<n>" when they were written for another file
// than the one at the path; returns what was done, or nothing.
std::string set_aside_foreign_journal(const std::string& path, uint64_t inode_now) {
    std::error_code ec;
    const uint64_t owner = journal_owner(path);
    // With an unknown owner the journal is left alone, as is a missing or empty one. For a missing
    // file, file_size sets ec. Example: the note says inode 41, the file at the path is inode 57
    // and the journal has bytes, so it is moved; a path with no file counts as inode 0 and gives
    // the same result.
    if (owner == 0 || owner == inode_now || std::filesystem::file_size(path + "-wal", ec) == 0 || ec) return {};
    int n = 1;
    while (std::filesystem::exists(path + "-wal.not-ours-" + std::to_string(n), ec)) ++n;
    const std::string aside = path + "-wal.not-ours-" + std::to_string(n);
    std::filesystem::rename(path + "-wal", aside, ec);
    if (ec) return {};
    // The -shm file is merely SQLite's index into the journal just moved, and SQLite rebuilds it
    // when needed.
    std::filesystem::remove(path + "-shm", ec);
    return path + "-wal was written for another file than the " + path + " there now; it was moved to " + aside +
           " and not replayed";
}

// No file yet, or the empty one a first open on a full disk leaves (SQLite makes the file before it
// can write a page of it), with no journal beside it.
bool nothing_stored(const std::string& path) {
    std::error_code ec;
    auto empty = [&](const std::string& file) {
        // When the size cannot be read, file_size returns its largest value, so such a file counts
        // as holding something.
        return !std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0;
    };
    return empty(path) && empty(path + "-wal");
}

// Stored floats arrive as doubles. 1e39 is a finite double but lies beyond the largest float,
// about 3.4e38, so it must be refused before the cast.
bool is_usable_float(double v) { return std::isfinite(v) && std::abs(v) <= std::numeric_limits<float>::max(); }

}  // namespace

Prefs::~Prefs() { close(); }

Prefs::OpenResult Prefs::open(const std::string& path) {
    // Runs before path_ changes, because changes still pending belong to the previous file and the
    // writer uses path_ while saving them.
    close();
    path_ = path;
    if (path == kMemoryPath) {
        OpenResult result;
        result.ok = true;  // nothing to read or write: values live in memory only
        return result;
    }
    std::string problem;
    const FileLock::Outcome lock = lock_.acquire(path, problem);
    if (lock == FileLock::Outcome::Held) {
        // Must come before db_.open(): SQLite replays a journal it finds beside the file as soon
        // as it reads the database.
        const std::string journal = set_aside_foreign_journal(path, file_id(path).inode);
        OpenResult opened = db_.open(path, kSchema, kProbe);
        if (opened.ok) {
            std::vector<std::string> unreadable;
            OpenResult loaded = load(db_, &unreadable);
            if (loaded.ok && upsert_.prepare(db_.handle(), kUpsert)) {
                // Uses db_ on this thread, so it has to finish before start_writer() passes the
                // connection to the writer.
                set_aside(unreadable, loaded);
                loaded.warning = opened.warning.empty() || journal.empty() ? opened.warning + journal
                                                                           : opened.warning + "; " + journal;
                // Taken after opening, since the open may have created the file or put a fresh one
                // in place of a damaged one. still_ours() compares against this identity before
                // each write.
                opened_ = file_id(path);
                note_journal_owner(path, opened_.inode);
                start_writer(Writer::Saving::Works, "");
                return loaded;
            }
            problem = path + ": cannot read preferences: " + db_.last_message();
            upsert_.finalize();
            // With the connection closed, a writer in Retrying mode goes through connect() and
            // opens the file anew at each try.
            db_.close();
        } else if (opened.foreign) {
            // Another program's database under our name: never written, moved or read as progress.
            OpenResult result;
            result.foreign = true;
            result.error = path + " is a database of another program (" + opened.error +
                           "); it is left as it is and progress is not saved";
            start_writer(Writer::Saving::Never, result.error);
            return result;
        } else {
            problem = opened.error;
        }
    }

    // Saving does not work now. Read what can be read; the file is not changed.
    const bool another_game = lock == FileLock::Outcome::HeldByAnother;
    OpenResult result;
    if (nothing_stored(path)) {
        // Nothing to lose: play on and save once the file can be made.
        result.error = problem;
        // ok stays false because nothing was read, yet the values work in memory. Retrying lets
        // connect() take the lock and make the file later; with another game holding it, a later
        // save could overwrite that game's progress, hence Never.
        start_writer(another_game ? Writer::Saving::Never : Writer::Saving::Retrying, problem);
        return result;
    }
    Database reader;
    OpenResult readable = reader.open_read_only(path, kProbe);
    // No list of unreadable keys is passed: bad rows are reported but cannot be moved through a
    // read-only connection.
    if (readable.ok) result = load(reader);
    reader.close();
    if (!readable.ok || !result.ok) {
        // Unread, the file may hold progress this run knows nothing of: it is never written over.
        result.ok = false;
        result.error = path + " cannot be read (" + (readable.ok ? result.error : readable.error) +
                       "): progress is not saved and the file is left as it is";
        start_writer(Writer::Saving::Never, result.error);
        return result;
    }
    result.read_only = true;
    result.error = problem;
    start_writer(another_game ? Writer::Saving::Never : Writer::Saving::Retrying, result.error);
    return result;
}

// Copies the rows and deletes them in one transaction, so a failure at any key leaves every row in
// prefs and none is lost between the two steps.
void Prefs::set_aside(const std::vector<std::string>& keys, OpenResult& result) {
    if (keys.empty()) return;
    Statement copy, remove;
    std::string error;
    const bool moved = db_.transaction(
        [&] {
            // The table is created before the insert is prepared, because SQLite looks up table
            // names when it compiles a statement.
            if (!copy.prepare(db_.handle(), kSetAsideSchema) || !copy.run() || !copy.prepare(db_.handle(), kSetAsideRow) ||
                !remove.prepare(db_.handle(), kDeleteRow))
                return false;
            for (const std::string& key : keys) {
                copy.reset();
                copy.bind_text(1, key);
                remove.reset();
                remove.bind_text(1, key);
                if (!copy.run() || !remove.run()) return false;
            }
            return true;
        },
        error);
    // Holds for every line alike, since the transaction moved either all the keys or none.
    for (std::string& line : result.unusable)
        line += moved ? std::string("; the row is kept aside in table ") + kSetAsideTable
                      : "; the row stays where it is (" + error + ")";
}

// Fills values_ with the rows whose kind, stored type and range agree. Other rows get a line in
// `unusable` and stay out of values_, so the typed getters return the key's fallback for them.
Prefs::OpenResult Prefs::load(Database& db, std::vector<std::string>* unreadable) {
    OpenResult result;
    Statement select;
    if (!select.prepare(db.handle(), "SELECT key, kind, value FROM prefs")) {
        result.error = db.last_message();
        return result;
    }
    using Type = Statement::Type;
    while (select.next_row()) {
        std::string key = select.column_text(0);
        std::string kind = select.column_text(1);
        Type type = select.column_type(2);
        auto unusable = [&](const std::string& what) {
            if (unreadable) unreadable->push_back(key);
            result.unusable.push_back(path_ + ": \"" + key + "\" holds " + what +
                                      ", which the game cannot use; it reads as " + (kind == kKindNames[2] ? "\"\"" : "0"));
        };
        if (kind == kKindNames[0]) {
            int64_t v = select.column_int(2);
            // Read as 64 bits so the range can be tested before narrowing: 3000000000 is reported
            // by its value, while the text "5" under kind int is reported as no whole number.
            if (type != Type::Integer || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                unusable(type == Type::Integer ? std::to_string(v) : "a value that is no whole number");
            else values_[key] = static_cast<int32_t>(v);
        } else if (kind == kKindNames[1]) {
            double v = select.column_double(2);
            // A whole number is accepted for a float. The largest 64-bit integer, about 9.2e18, is
            // well within float range, so a number refused here is a Real and can be quoted.
            if ((type != Type::Integer && type != Type::Real) || !is_usable_float(v))
                unusable(type == Type::Real ? std::to_string(v) : "a value that is no number");
            else values_[key] = static_cast<float>(v);
        } else if (kind != kKindNames[2]) {
            unusable("a value of the kind \"" + kind + "\", which is none of int, float and string");
        } else if (type == Type::Text) {
            values_[key] = select.column_text(2);
        } else {
            unusable("a value that is no text");
        }
    }
    result.ok = true;
    return result;
}

void Prefs::start_writer(Writer::Saving mode, const std::string& problem) {
    // Copied before the thread starts, as write() changes it from then on. It mirrors what the
    // file holds, so that a deleted file can be written again in full.
    on_disk_ = std::map<std::string, Value>(values_.begin(), values_.end());
    write_whole_ = false;
    writer_.start([this](const Batch& batch, std::string& error, bool& never) { return write(batch, error, never); }, mode,
                  problem);
}

// The order matters: commit() queues the last changes, stop() tries to write them and joins the
// thread, and after that the statement and connection can be closed here. The lock goes last, so
// no other game gets in while the database is still closing. warnings_ is kept for a later
// take_warnings().
void Prefs::close() {
    commit();
    writer_.stop();
    upsert_.finalize();
    db_.close();
    lock_.release();
    values_.clear();
    changed_.clear();
    warned_.clear();
    committed_ = 0;
}

// No conversion takes place: a missing key and one holding another type both read as 0.
int32_t Prefs::get_int(const std::string& key) const {
    auto it = values_.find(key);
    const int32_t* v = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return v ? *v : 0;
}

float Prefs::get_float(const std::string& key) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    // load() refuses such values, so one found here was set during this run.
    if (v && !std::isfinite(*v)) {
        warn_once(key, "unusable", "holds " + std::to_string(*v) + ", which the game cannot use; it reads as 0");
        return 0.0f;
    }
    if (v) return *v;
    auto d = float_defaults_.find(key);
    return d == float_defaults_.end() ? 0.0f : d->second;
}

std::string Prefs::get_string(const std::string& key) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

template <class T>
bool Prefs::holds(const std::string& key) const {
    // Tells a stored 0 or empty string from an absent one, which the plain getters cannot; the
    // typed get() overloads use it to choose the fallback.
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<T>(it->second);
}

int32_t Prefs::get(IntKey key) const {
    std::string name(key.name);
    return holds<int32_t>(name) ? get_int(name) : key.fallback;
}

float Prefs::get(FloatKey key) const {
    std::string name(key.name);
    // A stored value comes first, then an entry in float_defaults_, then the key's own fallback.
    return holds<float>(name) || float_defaults_.count(name) ? get_float(name) : key.fallback;
}

std::string Prefs::get(StringKey key) const {
    std::string name(key.name);
    return holds<std::string>(name) ? get_string(name) : std::string(key.fallback);
}

int32_t Prefs::count(IntKey key) const {
    std::string name(key.name);
    return holds<int32_t>(name) ? get_count(name) : key.fallback;
}

int32_t Prefs::add(IntKey key, int64_t delta) {
    std::string name(key.name);
    // With a fallback of 3 and a delta of 2, this stores 3 and add_count() then makes it 5.
    if (!holds<int32_t>(name)) set_int(name, key.fallback);  // counts on from the fallback
    return add_count(name, delta);
}

void Prefs::set_int(const std::string& key, int32_t v) { set_value(key, v); }

void Prefs::set_float(const std::string& key, float v) { set_value(key, v); }

void Prefs::set_string(const std::string& key, const std::string& v) { set_value(key, v); }

bool Prefs::has_key(const std::string& key) const { return values_.count(key) != 0; }

int32_t Prefs::get_count(const std::string& key) const {
    int32_t count = get_int(key);
    if (count >= 0) return count;
    warn_once(key, "negative", "holds " + std::to_string(count) + ", and a count is never negative; it reads as 0");
    return 0;
}

int32_t Prefs::add_count(const std::string& key, int64_t delta) {
    // Summed in 64 bits so the result can leave the int32 range before it is clamped: 2147483647 +
    // 1 stays at 2147483647, and 2 - 5 becomes 0, each with a warning. A stored -7 counts as 0, so
    // adding 2 gives 2.
    const int64_t sum = int64_t(get_count(key)) + delta;
    const int32_t count = int32_t(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    if (count != sum)
        warn_once(key, "saturated",
                  "stays at " + std::to_string(count) + ": adding " + std::to_string(delta) +
                      " would take it out of the range of a count");
    set_int(key, count);
    return count;
}

void Prefs::warn_once(const std::string& key, const char* problem, const std::string& what) const {
    // The set is keyed by key and problem together, so a key can warn once as negative and once as
    // saturated. close() clears the set.
    if (warned_.insert(key + '\n' + problem).second) warnings_.push_back(path_ + ": \"" + key + "\" " + what);
}

void Prefs::set_value(const std::string& key, Value value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // An equal value of the same type leaves the key unmarked, so setting it again causes no
        // write. Integer 1 and float 1 differ, as the type is part of the comparison.
        if (it->second == value) return;
        it->second = std::move(value);
    }
    changed_.insert(key);
}

std::vector<std::string> Prefs::take_warnings() {
    // The lock guards notices_, which the writer thread fills through notice(); warnings_ is
    // touched by the caller's thread alone.
    std::lock_guard lock(notices_mutex_);
    for (std::string& line : notices_) warnings_.push_back(std::move(line));
    notices_.clear();
    return std::exchange(warnings_, {});
}

void Prefs::notice(std::string line) {
    std::lock_guard lock(notices_mutex_);
    notices_.push_back(std::move(line));
}

void Prefs::Batch::append(Batch&& newer) {
    for (auto& [key, value] : newer.values) values[key] = std::move(value);
}

void Prefs::Batch::put_back(Batch&& older) {
    // try_emplace leaves keys already present, so newer values win: putting back a=1, b=2 under a
    // queued a=3 gives a=3, b=2.
    for (auto& [key, value] : older.values) values.try_emplace(key, std::move(value));
}

uint64_t Prefs::commit() {
    // Cleared even when nothing has changed, so the request to wait covers this one commit and
    // does not linger.
    const bool wait = std::exchange(wait_at_commit_, false);
    if (changed_.empty()) return committed_;
    Batch batch;
    // set_value() puts a key in values_ before marking it, so at() finds it. A key set several
    // times since the last commit goes out once, with its latest value.
    for (const std::string& key : changed_) batch.values.emplace(key, values_.at(key));
    changed_.clear();
    if (!writer_.running()) {
        ++committed_;  // an in-memory store keeps nothing
        return committed_;
    }
    committed_ = writer_.submit(std::move(batch));
    if (wait) writer_.flush();
    return committed_;
}

size_t Prefs::unsaved_changes() const { return writer_.unsaved(); }

// Without a writer each commit counts as saved at once, so a caller waiting for its number is not
// left waiting.
uint64_t Prefs::saved_through() const { return writer_.running() ? writer_.saved_through() : committed_; }

bool Prefs::flush() { return !writer_.running() || writer_.flush(); }

std::string Prefs::saving_problem() const {
    std::string problem = writer_.problem();
    // The writer's own problem comes first; the browser's failure to keep its copy matters once
    // the write itself works.
    return problem.empty() && writer_.running() ? persist_problem() : problem;
}

// Called on the writer thread for each batch. A false return puts the batch back in the queue, and
// `never` decides whether it is tried again.
bool Prefs::write(const Batch& batch, std::string& error, bool& never) {
    if (!connect(error, never) || !still_ours(error, never)) return false;
    Batch whole;
    // Tested after still_ours(), which sets the flag when the file was deleted. The batch is laid
    // over on_disk_, so newer values win in the new file.
    if (write_whole_) {
        whole.values = on_disk_;
        for (const auto& [key, value] : batch.values) whole.values[key] = value;
    }
    if (!write_batch(write_whole_ ? whole : batch, error)) return false;
    // Reached after the commit alone: a failed write leaves on_disk_ and write_whole_ as they
    // were, and the next try again writes everything a new file needs.
    for (const auto& [key, value] : batch.values) on_disk_[key] = value;
    write_whole_ = false;
    request_persist();
    return true;
}

// Device and inode together identify a file whatever its name; both are 0 when the file cannot be
// looked at.
Prefs::FileId Prefs::file_id(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return {};
    return {uint64_t(info.st_dev), uint64_t(info.st_ino)};
}

// An open connection goes on writing to the file it opened even after that file is deleted or
// replaced at the path, so commits would succeed and yet be gone at the next start. This compares
// the path's present file with opened_ before each write.
bool Prefs::still_ours(std::string& error, bool& never) {
    struct stat now {};
    const bool seen = stat(path_.c_str(), &now) == 0;
    if (!seen && errno != ENOENT) {
        error = "cannot look at " + path_ + " (" + std::strerror(errno) + ")";
        return false;  // the folder may come back; the file was not seen to change
    }
    const bool deleted = !seen;
    if (seen && FileId{uint64_t(now.st_dev), uint64_t(now.st_ino)} == opened_) return true;
    // The old file is closed first: its journal goes into it, never into what now lies at the path.
    upsert_.finalize();
    db_.close();
    if (!deleted) {
        never = true;
        error = path_ +
                " was replaced by another file while the game ran; that file is not written, and progress is "
                "no longer saved";
        return false;
    }
    notice(path_ + " was deleted while the game ran; all progress is written into a new file there");
    // Set before connecting, so if the new file cannot be made yet, a later try still writes the
    // full set.
    write_whole_ = true;
    return connect(error, never);
}

bool Prefs::connect(std::string& error, bool& never) {
    if (db_.is_open()) return true;
    if (!lock_.held()) {
        FileLock::Outcome outcome = lock_.acquire(path_, error);
        // Another game holding the lock ends the tries for this run; a lock file that cannot be
        // made may work later, so that case is retried.
        never = outcome == FileLock::Outcome::HeldByAnother;
        if (outcome != FileLock::Outcome::Held) return false;
    }
    // Moving aside is for the first open alone: this run's values came from this file.
    OpenResult opened = db_.open(path_, kSchema, kProbe, /*may_move_aside=*/false);
    if (!opened.ok || !upsert_.prepare(db_.handle(), kUpsert)) {
        // The message is read before the statement and connection are closed, as last_message()
        // has nothing to report afterwards.
        error = opened.ok ? path_ + ": " + db_.last_message() : opened.error;
        upsert_.finalize();
        db_.close();
        return false;
    }
    opened_ = file_id(path_);
    note_journal_owner(path_, opened_.inode);
    return true;
}

// Stores the batch in one transaction, so the file gets all of it or none. The prepared upsert_ is
// reused and reset for each row.
bool Prefs::write_batch(const Batch& batch, std::string& error) {
    std::string reason;
    bool ok = db_.transaction(
        [&] {
            for (const auto& [key, value] : batch.values) {
                upsert_.reset();
                upsert_.bind_text(1, key);
                // The variant's index picks the kind's name, so kKindNames and the alternatives of
                // Value must keep the same order, or load() would refuse or misread the rows.
                upsert_.bind_text(2, kKindNames[value.index()]);
                if (const int32_t* i = std::get_if<int32_t>(&value)) upsert_.bind_int(3, *i);
                else if (const float* f = std::get_if<float>(&value)) upsert_.bind_double(3, *f);
                else upsert_.bind_text(3, std::get<std::string>(value));
                if (!upsert_.run()) return false;
            }
            return true;
        },
        reason);
    if (!ok) error = "saving to " + path_ + " failed: " + reason;
    return ok;
}

}  // namespace wc
