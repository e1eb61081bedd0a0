#pragma once
// Reading content files. Every failure says which file and why; nothing a file holds can make
// the reader crash, abort or read without end.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace wc {

// Content files are far smaller; a larger one (or a device that never ends) is refused.
constexpr size_t kMaxContentFileBytes = 16 << 20;
// Arrays and objects nested deeper than this are refused before parsing (the content nests under 20).
constexpr int kMaxJsonDepth = 100;

// Reads a regular file of at most `max_bytes`: a directory, a device, a pipe, a longer file or one
// the player cannot read is refused with a message naming the path ("cannot open the <what>: ...").
bool read_text_file(const std::string& path, size_t max_bytes, std::string& text, std::string& error,
                    const char* what = "file");

bool read_json_file(const std::string& path, nlohmann::json& out, std::string& error, const char* what = "file");

// The JSON path ("/objects/0/fields/mass") of the value where parsing `text` fails; empty at the top.
std::string json_error_path(const std::string& text);

// The deepest nesting of arrays and objects in JSON text, and the line where it is first reached.
int json_nesting_depth(const std::string& text, int& line);

}  // namespace wc
