#include "platform/store/Database.h"

#include "platform/store/Statement.h"

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <system_error>

namespace wc {

namespace {

constexpr const char* kMemoryPath = ":memory:";

// Files SQLite keeps beside a database; they move with it so the fresh store never replays them.
constexpr const char* kCompanionSuffixes[] = {"", "-wal", "-shm", "-journal"};

// Pages the write-ahead log may hold before a commit checkpoints it (SQLite's default is 1000,
// 4 MB), and the size the log file is cut back to afterwards.
constexpr int kCheckpointPages = 32;
constexpr const char* kLogSizeLimit = "PRAGMA journal_size_limit=131072";

// SQLite's verdict that the file itself is bad. Everything else (cannot open, permission,
// read-only, full, I/O, busy) says nothing about the file's contents.
bool is_damage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

bool any_exists(const std::string& base) {
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes)
        if (std::filesystem::exists(base + suffix, ec)) return true;
    return false;
}

// Renames the file and its companions to "<path>.corrupt-<n>" with the first n not yet taken.
bool move_aside(const std::string& path, std::string& moved_to, std::string& error) {
    int n = 1;
    while (any_exists(path + ".corrupt-" + std::to_string(n))) ++n;
    moved_to = path + ".corrupt-" + std::to_string(n);
    for (const char* suffix : kCompanionSuffixes) {
        std::error_code ec;
        if (!std::filesystem::exists(path + suffix, ec)) continue;
        std::filesystem::rename(path + suffix, moved_to + suffix, ec);
        if (ec) {
            error = "cannot move " + path + suffix + " to " + moved_to + suffix + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// "file:" URI of a file nobody changes while it is open: SQLite then needs no lock or
// shared-memory file beside it.
std::string immutable_uri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

Database::~Database() { close(); }

OpenResult Database::open(const std::string& path, const std::string& schema_sql, const std::string& probe_sql,
                          bool may_move_aside) {
    close();
    path_ = path;
    OpenResult result;
    bool damaged = false;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string problem = try_open(flags, path, probe_sql, damaged);
    if (problem.empty()) problem = make_writable(schema_sql);
    if (problem.empty()) {
        result.ok = true;
        return result;
    }
    close();
    result.foreign = foreign_;
    std::error_code ec;
    if (!damaged || !may_move_aside || path == kMemoryPath || !std::filesystem::is_regular_file(path, ec)) {
        result.error = path + ": " + problem;
        return result;
    }

    std::string moved_to;
    std::string move_error;
    if (!move_aside(path, moved_to, move_error)) {
        result.error = path + ": " + problem + "; " + move_error;
        return result;
    }
    result.warning = path + " was damaged (" + problem + "); moved it to " + moved_to + " and started a fresh store";
    problem = try_open(flags, path, probe_sql, damaged);
    if (problem.empty()) problem = make_writable(schema_sql);
    if (!problem.empty()) {
        close();
        result.error = path + ": " + problem;
        return result;
    }
    result.ok = true;
    return result;
}

OpenResult Database::open_read_only(const std::string& path, const std::string& probe_sql) {
    close();
    path_ = path;
    OpenResult result;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        result.error = path + ": no such file";
        return result;
    }
    bool damaged = false;
    std::string problem = try_open(SQLITE_OPEN_READONLY, path, probe_sql, damaged);
    if (!problem.empty()) {
        close();
        if (!try_open(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, immutable_uri(path), probe_sql, damaged).empty()) {
            close();
            result.foreign = foreign_;
            result.error = path + ": " + problem;
            return result;
        }
    }
    result.ok = true;
    result.read_only = true;
    return result;
}

std::string Database::try_open(int flags, const std::string& uri, const std::string& probe_sql, bool& damaged) {
    damaged = false;
    foreign_ = false;
    int rc = sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        damaged = is_damage(rc);
        return db_ ? last_message() : sqlite3_errstr(rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    // A reader left mid-commit by another process must not be taken for damage: wait a moment.
    sqlite3_busy_timeout(db_, 100);

    // Only reads until the file is known to be ours, so a damaged file is moved aside unchanged.
    Statement check;
    if (!check.prepare(db_, "PRAGMA quick_check") || !check.next_row()) {
        damaged = is_damage(sqlite3_errcode(db_));
        return last_message();
    }
    // A row breaking a constraint of its table (an unknown kind) is the owner's to set aside; the
    // file itself is sound.
    std::string verdict;
    do {
        std::string problem = check.column_text(0);
        const bool row_level = problem.rfind("CHECK constraint failed", 0) == 0 || problem.rfind("NULL value in", 0) == 0;
        if (problem != "ok" && !row_level) verdict += (verdict.empty() ? "" : "; ") + problem;
    } while (check.next_row());
    check.finalize();
    if (!verdict.empty()) {
        damaged = true;
        return "integrity check failed: " + verdict;
    }
    Statement tables;
    if (!tables.prepare(db_, "SELECT COUNT(*) FROM sqlite_schema") || !tables.next_row()) return last_message();
    const bool is_new = tables.column_int(0) == 0;
    tables.finalize();
    Statement probe;
    if (!is_new && !probe.prepare(db_, probe_sql.c_str())) {
        // A plain SQL error here means missing tables or columns: a sound file of another program.
        foreign_ = (sqlite3_errcode(db_) & 0xff) == SQLITE_ERROR;
        return (foreign_ ? "a database of other tables (" + last_message() + ")" : last_message());
    }
    return {};
}

std::string Database::make_writable(const std::string& schema_sql) {
    // SQLite opens a file the process may not write as read-only without saying so.
    if (sqlite3_db_readonly(db_, "main") == 1) return "the file is read-only";
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") || !exec(kLogSizeLimit) ||
        !exec(schema_sql.c_str()))
        return last_message();
    sqlite3_wal_autocheckpoint(db_, kCheckpointPages);
    // A writer blocked by another process tries again later instead of waiting.
    sqlite3_busy_timeout(db_, 0);
    return {};
}

void Database::close() {
    if (db_) sqlite3_close_v2(db_);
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
    if (body() && exec("COMMIT")) return true;
    error = last_message();
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    return false;
}

std::string Database::last_message() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }

}  // namespace wc
