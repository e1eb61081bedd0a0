#include "platform/store/Prefs.h"

#include <string_view>

namespace wc {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value)";
constexpr const char* kProbe = "SELECT key, kind, value FROM prefs LIMIT 0";

// Indexed like the alternatives of Prefs::Value.
constexpr std::string_view kKindNames[] = {"int", "float", "string"};

} // namespace

Prefs::~Prefs() { close(); }

Prefs::OpenResult Prefs::open(const std::string& path) {
    close();
    OpenResult result = db_.open(path, kSchema, kProbe);
    if (!result.ok)
        return result;
    if (!upsert_.prepare(db_.handle(), "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)") ||
        !load()) {
        result.ok = false;
        result.error = path + ": cannot read preferences: " + db_.last_message();
        close();
    }
    return result;
}

bool Prefs::load() {
    Statement select;
    if (!select.prepare(db_.handle(), "SELECT key, kind, value FROM prefs"))
        return false;
    while (select.next_row()) {
        std::string key = select.column_text(0);
        std::string kind = select.column_text(1);
        if (kind == kKindNames[0])
            values_[key] = static_cast<int32_t>(select.column_int(2));
        else if (kind == kKindNames[1])
            values_[key] = static_cast<float>(select.column_double(2));
        else
            values_[key] = select.column_text(2);
    }
    return true;
}

void Prefs::close() {
    if (db_.is_open())
        commit();
    upsert_.finalize();
    db_.close();
    values_.clear();
    changed_.clear();
}

int32_t Prefs::get_int(const std::string& key) const {
    auto it = values_.find(key);
    const int32_t* v = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return v ? *v : 0;
}

float Prefs::get_float(const std::string& key) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

std::string Prefs::get_string(const std::string& key) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

void Prefs::set_int(const std::string& key, int32_t v) { set_value(key, v); }

void Prefs::set_float(const std::string& key, float v) { set_value(key, v); }

void Prefs::set_string(const std::string& key, const std::string& v) { set_value(key, v); }

bool Prefs::has_key(const std::string& key) const { return values_.count(key) != 0; }

void Prefs::set_value(const std::string& key, Value value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        if (it->second == value)
            return;
        it->second = std::move(value);
    }
    changed_.insert(key);
}

void Prefs::commit() {
    if (changed_.empty())
        return;
    std::string error;
    if (!db_.transaction([this] { return write_changed(); }, error)) {
        last_error_ = "saving preferences to " + db_.path() + " failed: " + error;
        return;
    }
    changed_.clear();
    last_error_.clear();
}

bool Prefs::write_changed() {
    for (const std::string& key : changed_) {
        const Value& value = values_.at(key);
        upsert_.reset();
        upsert_.bind_text(1, key);
        upsert_.bind_text(2, kKindNames[value.index()]);
        if (const int32_t* i = std::get_if<int32_t>(&value))
            upsert_.bind_int(3, *i);
        else if (const float* f = std::get_if<float>(&value))
            upsert_.bind_double(3, *f);
        else
            upsert_.bind_text(3, std::get<std::string>(value));
        if (!upsert_.run())
            return false;
    }
    return true;
}

} // namespace wc
