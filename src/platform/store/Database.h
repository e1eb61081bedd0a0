#pragma once

#include "platform/store/OpenResult.h"

#include <functional>
#include <string>

struct sqlite3;

namespace wc {

// One SQLite file in WAL mode with synchronous=NORMAL: a killed process keeps every committed
// transaction, and a commit costs no fsync. A damaged file is moved aside, never deleted.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // `schema_sql` creates the tables if absent; `probe_sql` must compile against a healthy file
    // (it names every table and column the owner reads), so a foreign database counts as damaged.
    OpenResult open(const std::string& path, const std::string& schema_sql, const std::string& probe_sql);
    void close();
    bool is_open() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    const std::string& path() const { return path_; }

    // Runs `body` inside BEGIN/COMMIT. If the body or the commit fails it rolls back, puts SQLite's
    // message in `error` and returns false.
    bool transaction(const std::function<bool()>& body, std::string& error);
    std::string last_message() const;

private:
    // Returns an empty string on success; sets `damaged` when moving the file aside could help.
    std::string try_open(const std::string& schema_sql, const std::string& probe_sql, bool& damaged);
    bool exec(const char* sql);

    sqlite3* db_ = nullptr;
    std::string path_;
};

} // namespace wc
