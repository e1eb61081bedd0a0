#pragma once

#include "platform/store/OpenResult.h"

#include <functional>
#include <string>

struct sqlite3;

namespace wc {

// One SQLite file in WAL mode with synchronous=NORMAL: a killed process keeps every committed
// transaction, and a commit costs no fsync. The write-ahead log is checkpointed by whichever
// thread commits once it holds a few dozen pages, and cut back to a small size, so it stays small
// on a nearly full disk.
//
// Only a file SQLite reports as damaged (not a database, corrupt, or failing its integrity check) is
// ever moved aside, and never deleted. A sound database of another program's tables is no store of
// ours: it is left alone (OpenResult::foreign). A file that cannot be
// opened, read or written for any other reason (permission, read-only, disk full, I/O error,
// locked) is left exactly as it is.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens for reading and writing, creating the file if absent. `schema_sql` creates the tables
    // if absent; `probe_sql` must compile against a healthy file (it names every table and column
    // the owner reads). A damaged file is moved aside only when `may_move_aside` (the caller is
    // the one game allowed to write here).
    OpenResult open(const std::string& path, const std::string& schema_sql, const std::string& probe_sql,
                    bool may_move_aside = true);
    // Opens an existing file for reading only: as a plain reader, else as a file nobody changes
    // (a read-only folder where SQLite cannot make its shared-memory file).
    OpenResult open_read_only(const std::string& path, const std::string& probe_sql);
    void close();
    bool is_open() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    const std::string& path() const { return path_; }

    // Runs `body` inside BEGIN/COMMIT. If the body or the commit fails it rolls back, puts SQLite's
    // message in `error` and returns false.
    bool transaction(const std::function<bool()>& body, std::string& error);
    std::string last_message() const;

private:
    // Returns an empty string on success; sets `damaged` when the file itself is at fault.
    std::string try_open(int flags, const std::string& uri, const std::string& probe_sql, bool& damaged);
    std::string make_writable(const std::string& schema_sql);
    bool exec(const char* sql);

    sqlite3* db_ = nullptr;
    std::string path_;
    bool foreign_ = false;  // the last try_open found a sound database of other tables
};

}  // namespace wc
