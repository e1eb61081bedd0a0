#pragma once

#include "platform/store/BackgroundWriter.h"
#include "platform/store/Database.h"
#include "platform/store/FileLock.h"
#include "platform/store/OpenResult.h"
#include "platform/store/Statement.h"
#include "platform/store/StoreKey.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace wc {

// The preferences store: text key -> int32, float or string, kept in one SQLite file.
// Values live in memory from open() on, so reads never touch the disk. commit() hands the keys
// changed since the last commit to a writer thread, which writes them in one transaction: no
// frame waits on the disk. Commits the writer has not reached yet are merged, so after a kill the
// file holds every value of every commit up to some commit, none half.
//
// Saving may stop working (a read-only file or folder, a full disk, an I/O error): the game plays
// on with the values in memory, the writer retries, saving_problem() says why nothing is being
// saved, and once a try succeeds everything changed meanwhile is written. A file that is not
// read (another game holds the folder, or the player may not read it) is never written.
//
// A key holds one value of one kind, as a platform preferences store does: writing it with another
// kind replaces the value, and reading it as a kind it does not hold gives that kind's default
// (an int key read as float is 0.0f), exactly as if the key were absent.
class Prefs {
public:
    using OpenResult = wc::OpenResult;
    using Value = std::variant<int32_t, float, std::string>;

    Prefs() = default;
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Opens (creating if absent) the file and loads every key. A damaged file is moved to
    // "<path>.corrupt-<n>" and a fresh store started, with a warning. Any other trouble leaves
    // the file as it is; see OpenResult. ":memory:" keeps nothing.
    OpenResult open(const std::string& path);
    // Writes what is pending (one more try if saving fails), then forgets every value.
    void close();

    // The game's calls, through keys declared once (StoreKey.h): an absent value, or one of
    // another kind, reads as the key's fallback (a float key's content default comes first).
    int32_t get(IntKey key) const;
    float get(FloatKey key) const;
    std::string get(StringKey key) const;
    void set(IntKey key, int32_t v) { set_int(std::string(key.name), v); }
    void set(FloatKey key, float v) { set_float(std::string(key.name), v); }
    void set(StringKey key, const std::string& v) { set_string(std::string(key.name), v); }
    // An int key as a count (get_count, add_count below).
    int32_t count(IntKey key) const;
    int32_t add(IntKey key, int64_t delta);

    // The same by a name known only at run time (a scenario's, a replay's, the content's); the game's
    // own code uses the keys above, and test_layout holds it to them.
    int32_t get_int(const std::string& key) const;
    // A value that is not finite reads as 0.0f, with one warning for the key.
    float get_float(const std::string& key) const;
    std::string get_string(const std::string& key) const;
    // What get_float gives for `key` while the store holds no float under it (a fresh install's
    // volumes, say); never written to the file, so a value the player stores always wins.
    void set_float_default(const std::string& key, float v) { float_defaults_[key] = v; }
    void set_int(const std::string& key, int32_t v);
    void set_float(const std::string& key, float v);
    void set_string(const std::string& key, const std::string& v);
    bool has_key(const std::string& key) const;
    // Every key and its value (a replay's record of the store).
    const std::unordered_map<std::string, Value>& values() const { return values_; }
    // Counts and balances (coins, counters) are never negative and stop at the top of their range
    // instead of wrapping. A stored negative count reads as 0, with one warning for the key.
    int32_t get_count(const std::string& key) const;
    // Adds `delta` (either sign) to a count, held within 0 and the largest int; returns the new count.
    int32_t add_count(const std::string& key, int64_t delta);
    // Adds 1 to an int counter and returns the new count (a count, as above).
    int32_t count_up(const std::string& key) { return add_count(key, 1); }

    // Hands the changes since the last commit to the writer, as one step; writing a key's
    // current value again is not a change. Returns the step's number (the last one's when
    // nothing changed); saved_through() tells which steps are on disk.
    uint64_t commit();
    // The next commit waits until the writer has it on disk, for what the player is shown as earned
    // (coins, a clear, a purchase, an unlock): shown in a frame, it survives a kill from that frame
    // on. Rare, and about a tenth of a millisecond each; everything else keeps the writer's pace.
    void wait_at_next_commit() { wait_at_commit_ = true; }
    size_t pending_changes() const { return changed_.size(); }  // changed, not yet committed
    size_t unsaved_changes() const;                             // committed, not yet on disk
    uint64_t saved_through() const;
    // Waits until every commit so far is on disk or a try to write them failed; true when saved.
    bool flush();

    // Why changes are not being saved at the moment; empty while saving works.
    std::string saving_problem() const;
    std::string last_error() const { return saving_problem(); }
    // Warnings for the log, taken once each (values the game cannot use).
    std::vector<std::string> take_warnings();

private:
    // Changed keys waiting for the writer: a newer value of a key replaces an older one.
    struct Batch {
        std::map<std::string, Value> values;
        bool empty() const { return values.empty(); }
        size_t size() const { return values.size(); }
        void append(Batch&& newer);
        void put_back(Batch&& older);
    };
    using Writer = BackgroundWriter<Batch>;

    template <class T>
    bool holds(const std::string& key) const;
    void set_value(const std::string& key, Value value);
    // One warning for each key and kind of problem ("unusable", "negative", "saturated").
    void warn_once(const std::string& key, const char* problem, const std::string& what) const;
    // Reads every row; the keys of rows the game cannot read go to `unreadable` when given.
    OpenResult load(Database& db, std::vector<std::string>* unreadable = nullptr);
    // Moves those rows out of the way, to a table beside the game's, and says so in `result`.
    void set_aside(const std::vector<std::string>& keys, OpenResult& result);
    void start_writer(Writer::Saving mode, const std::string& problem);
    // The writer thread's: opens the file for writing if it is not open, then writes the batch.
    bool write(const Batch& batch, std::string& error, bool& never);
    bool connect(std::string& error, bool& never);
    // Whether the file at the path is still the one opened. Deleted, a new one is made there and
    // written whole; replaced by another file, that file is never written (`never`).
    bool still_ours(std::string& error, bool& never);
    bool write_batch(const Batch& batch, std::string& error);
    void notice(std::string line);

    std::string path_;
    std::unordered_map<std::string, Value> values_;
    std::unordered_map<std::string, float> float_defaults_;
    std::set<std::string> changed_;
    uint64_t committed_ = 0;
    bool wait_at_commit_ = false;
    mutable std::set<std::string> warned_;
    mutable std::vector<std::string> warnings_;

    // The writer thread's own once it runs.
    Database db_;
    Statement upsert_;
    std::map<std::string, Value> on_disk_;  // every value the file holds, as loaded and written since
    bool write_whole_ = false;              // the next write goes to a new file: all of on_disk_ too
    struct FileId {
        uint64_t device = 0, inode = 0;
        bool operator==(const FileId&) const = default;
    };
    FileId opened_;  // the file the connection writes
    static FileId file_id(const std::string& path);
    // What the writer thread has to say to the player (a file gone under the game); take_warnings().
    mutable std::mutex notices_mutex_;
    std::vector<std::string> notices_;
    FileLock lock_;
    Writer writer_;  // last: it stops before what it uses goes
};

}  // namespace wc
