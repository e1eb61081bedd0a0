#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace wc {

// A prepared SQLite statement that finalizes itself. Values only ever reach SQL through bind_*.
class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepare(sqlite3* db, const char* sql);
    void finalize();
    bool is_prepared() const { return stmt_ != nullptr; }

    // Bind indices start at 1, as in SQL's ?1, ?2.
    void bind_int(int index, int64_t value);
    void bind_double(int index, double value);
    void bind_text(int index, std::string_view value);

    bool next_row();  // true while a result row is ready
    bool run();       // steps to completion; true on success
    void reset();     // ready to run again, bindings cleared

    enum class Type { Integer, Real, Text, Blob, Null };
    Type column_type(int column) const;
    int64_t column_int(int column) const;
    double column_double(int column) const;
    std::string column_text(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace wc
