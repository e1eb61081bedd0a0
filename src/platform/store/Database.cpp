#include "platform/store/Database.h"

#include "platform/store/Statement.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace wc {

namespace {

constexpr const char* kMemoryPath = ":memory:";

// Files SQLite keeps beside a database; they move with it so the fresh store never replays them.
constexpr const char* kCompanionSuffixes[] = {"", "-wal", "-shm", "-journal"};

bool is_damage(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
        return true;
    default:
        return false;
    }
}

bool any_exists(const std::string& base) {
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes)
        if (std::filesystem::exists(base + suffix, ec))
            return true;
    return false;
}

// Renames the file and its companions to "<path>.corrupt-<n>" with the first n not yet taken.
bool move_aside(const std::string& path, std::string& moved_to, std::string& error) {
    int n = 1;
    while (any_exists(path + ".corrupt-" + std::to_string(n)))
        ++n;
    moved_to = path + ".corrupt-" + std::to_string(n);
    for (const char* suffix : kCompanionSuffixes) {
        std::error_code ec;
        if (!std::filesystem::exists(path + suffix, ec))
            continue;
        std::filesystem::rename(path + suffix, moved_to + suffix, ec);
        if (ec) {
            error = "cannot move " + path + suffix + " to " + moved_to + suffix + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace

Database::~Database() { close(); }

OpenResult Database::open(const std::string& path, const std::string& schema_sql, const std::string& probe_sql) {
    close();
    path_ = path;
    OpenResult result;
    bool damaged = false;
    std::string problem = try_open(schema_sql, probe_sql, damaged);
    if (problem.empty()) {
        result.ok = true;
        return result;
    }
    std::error_code ec;
    if (!damaged || path == kMemoryPath || !std::filesystem::is_regular_file(path, ec)) {
        close();
        result.error = path + ": " + problem;
        return result;
    }

    close();
    std::string moved_to;
    std::string move_error;
    if (!move_aside(path, moved_to, move_error)) {
        result.error = path + ": " + problem + "; " + move_error;
        return result;
    }
    result.warning = path + " could not be read (" + problem + "); moved it to " + moved_to +
                     " and started a fresh store";
    problem = try_open(schema_sql, probe_sql, damaged);
    if (!problem.empty()) {
        close();
        result.error = path + ": " + problem;
        return result;
    }
    result.ok = true;
    return result;
}

std::string Database::try_open(const std::string& schema_sql, const std::string& probe_sql, bool& damaged) {
    damaged = false;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        damaged = is_damage(rc);
        return db_ ? last_message() : sqlite3_errstr(rc);
    }
    // A reader left mid-commit by another process must not be taken for damage: wait a moment.
    sqlite3_busy_timeout(db_, 100);

    // Only reads until the file is known to be ours, so a damaged file is moved aside unchanged.
    Statement check;
    if (!check.prepare(db_, "PRAGMA quick_check") || !check.next_row()) {
        damaged = is_damage(sqlite3_errcode(db_));
        return last_message();
    }
    std::string verdict = check.column_text(0);
    check.finalize();
    if (verdict != "ok") {
        damaged = true;
        return "integrity check failed: " + verdict;
    }
    Statement tables;
    if (!tables.prepare(db_, "SELECT COUNT(*) FROM sqlite_schema") || !tables.next_row())
        return last_message();
    const bool is_new = tables.column_int(0) == 0;
    tables.finalize();
    Statement probe;
    if (!is_new && !probe.prepare(db_, probe_sql.c_str())) {
        damaged = true;
        return "not the expected tables: " + last_message();
    }
    probe.finalize();

    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") || !exec(schema_sql.c_str()))
        return last_message();
    // Commits happen every frame; a writer blocked by another process retries next frame instead.
    sqlite3_busy_timeout(db_, 0);
    return {};
}

void Database::close() {
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Database::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool Database::transaction(const std::function<bool()>& body, std::string& error) {
    if (!db_) {
        error = "store is not open";
        return false;
    }
    if (!exec("BEGIN")) {
        error = last_message();
        return false;
    }
    if (body() && exec("COMMIT"))
        return true;
    error = last_message();
    if (!sqlite3_get_autocommit(db_))
        exec("ROLLBACK");
    return false;
}

std::string Database::last_message() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }

} // namespace wc
