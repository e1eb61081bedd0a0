#include "platform/core/JsonFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace wc {

bool read_text_file(const std::string& path, size_t max_bytes, std::string& text, std::string& error, const char* what) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        error = path + ": cannot open the " + what + " (" + std::strerror(errno) + ")";
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = path + ": cannot open the " + what + ": it is a directory";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + ": cannot open the " + what + ": not a regular file (a device or a pipe)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the " + what + " (" + std::strerror(errno) + ")";
        return false;
    }
    // Room for the file as measured, at most the limit, and one byte more, which tells a file that is
    // too long from one that just fits (a buffer of the whole limit touched 16 MB for every file read).
    text.assign(std::min(size_t(info.st_size), max_bytes) + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    if (in.bad()) {
        error = path + ": cannot read the " + what;
        return false;
    }
    if (text.size() > max_bytes) {
        error = path + ": the " + std::string(what) + " is longer than " + std::to_string(max_bytes) + " bytes";
        return false;
    }
    return true;
}

namespace {

// Follows a parse to the value it stopped at, for its JSON path ("/objects/0/fields/mass").
class PathTracker : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string path() const {
        std::string out;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            // An enclosing array is inside its last element; the innermost one stopped at its next.
            if (f.array) out += "/" + std::to_string(i + 1 < frames_.size() ? f.count - 1 : f.count);
            else if (f.has_key) out += "/" + f.key;
        }
        return out;
    }

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& k) override {
        frames_.back().key = k;
        frames_.back().has_key = true;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Frame {
        bool array = false;
        size_t count = 0;
        bool has_key = false;
        std::string key;
    };
    bool value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
        return true;
    }
    bool open(bool array) {
        value();
        Frame frame;
        frame.array = array;
        frames_.push_back(std::move(frame));
        return true;
    }
    bool close() {
        frames_.pop_back();
        return true;
    }
    std::vector<Frame> frames_;
};

}  // namespace

std::string json_error_path(const std::string& text) {
    PathTracker tracker;
    nlohmann::json::sax_parse(text, &tracker);
    return tracker.path();
}

// Brackets inside strings are skipped, and a backslash keeps the next character from closing the
// string. For [{"a": "]"}] the result is 2. Mismatched brackets are not reported here; that is
// left to the parser.
int json_nesting_depth(const std::string& text, int& line) {
    int depth = 0, deepest = 0, current_line = 1;
    line = 1;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (c == '\n') ++current_line;
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth, line = current_line;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool read_json_file(const std::string& path, nlohmann::json& out, std::string& error, const char* what) {
    std::string text;
    if (!read_text_file(path, kMaxContentFileBytes, text, error, what)) return false;
    // The parser and everything that walks the result recurse once per level.
    int line = 0;
    if (json_nesting_depth(text, line) > kMaxJsonDepth) {
        error = path + ":" + std::to_string(line) + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                " levels of arrays and objects";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Bad syntax, or a number no double holds (1e400, a 5000-digit integer).
        const std::string where = json_error_path(text);
        std::string why = e.what();
        if (why.size() > 200) why = why.substr(0, 200) + "...";  // a number of 5000 digits says enough in 200
        error = path + ": " + (where.empty() ? "" : where + ": ") + "not valid JSON (" + why + ")";
        return false;
    }
    return true;
}

}  // namespace wc
