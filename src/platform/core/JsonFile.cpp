#include "platform/core/JsonFile.h"

#include <fstream>
#include <sstream>

namespace wc {

bool read_json_file(const std::string& path, nlohmann::json& out, std::string& error, const char* what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the " + what;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        out = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        error = path + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    return true;
}

}  // namespace wc
