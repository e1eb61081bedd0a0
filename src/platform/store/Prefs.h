#pragma once

#include "platform/store/Database.h"
#include "platform/store/OpenResult.h"
#include "platform/store/Statement.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>

namespace wc {

// The preferences store: text key -> int32, float or string, kept in one SQLite file.
// Values live in memory from open() on, so reads never touch the disk; commit() writes the keys
// changed since the last commit in one transaction.
//
// A key holds one value of one kind, as a platform preferences store does: writing it with another
// kind replaces the value, and reading it as a kind it does not hold gives that kind's default
// (an int key read as float is 0.0f), exactly as if the key were absent.
class Prefs {
public:
    using OpenResult = wc::OpenResult;

    Prefs() = default;
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Opens (creating if absent) the file and loads every key. A damaged or unreadable file is moved
    // to "<path>.corrupt-<n>" and a fresh store started, with a warning. ":memory:" keeps nothing.
    OpenResult open(const std::string& path);
    // Commits what is pending, then forgets every value.
    void close();

    int32_t get_int(const std::string& key) const;
    float get_float(const std::string& key) const;
    std::string get_string(const std::string& key) const;
    void set_int(const std::string& key, int32_t v);
    void set_float(const std::string& key, float v);
    void set_string(const std::string& key, const std::string& v);
    bool has_key(const std::string& key) const;

    // Writing a key's current value again is not a change. A failed commit keeps its keys pending
    // for the next one and leaves the reason in last_error(); a successful one clears it.
    void commit();
    size_t pending_changes() const { return changed_.size(); }
    std::string last_error() const { return last_error_; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    void set_value(const std::string& key, Value value);
    bool load();
    bool write_changed();

    Database db_;
    Statement upsert_;
    std::unordered_map<std::string, Value> values_;
    std::set<std::string> changed_;
    std::string last_error_;
};

} // namespace wc
