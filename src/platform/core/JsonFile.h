#pragma once
// Reads a whole JSON file; on failure says which file and why ("cannot open the <what>", "not valid JSON").
#include <string>

#include <nlohmann/json.hpp>

namespace wc {

bool read_json_file(const std::string& path, nlohmann::json& out, std::string& error, const char* what = "file");

}  // namespace wc
