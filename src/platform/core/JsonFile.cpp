/*
 * Reads a file in guarded steps, each of which can refuse it with a message. The path is first
 * checked to be a regular file, then the text is read up to a size limit, and for JSON the nesting
 * is measured before the parser sees it. The output text or JSON is meant for use only when the
 * call returns true.
 */
#include "platform/core/JsonFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace wc {

bool read_text_file(const std::string& path, size_t max_bytes, std::string& text, std::string& error,
                    const char* what) {
    struct stat info {};
    // The kind of file is checked before opening because opening a pipe can block until something
    // writes to it. stat follows symbolic links, so a link to a regular file is accepted.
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
    // Reaching the end early sets the stream's fail bit but not its bad bit, so only bad() counts
    // as an error and gcount() gives the true length. With a limit of 10, a 12-byte file gets an
    // 11-byte buffer, fills it and is refused below.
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
    } catch (const nlohmann::json::parse_error& e) {
        error = path + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    return true;
}

}  // namespace wc
