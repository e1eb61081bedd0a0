/*
 * Fingerprints a content folder: the relative path and bytes of the regular files under it go
 * through a 64-bit FNV-1a style hash in sorted path order, giving sixteen hex digits.
 */
#include "launch/BuildIdentity.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace wc {

std::string content_hash(const std::string& content_dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(content_dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) return "";
    // Directory iteration has no set order, so without the sort two equal folders could hash
    // differently.
    std::sort(files.begin(), files.end());
    uint64_t h = 0xcbf29ce484222325ULL;
    auto add = [&](const std::string& bytes) {
        for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ULL;
        h = (h ^ 0xff) * 0x100000001b3ULL;  // a separator, so "ab"+"c" is not "a"+"bc"
    };
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return "";
        add(fs::relative(file, content_dir, ec).generic_string());
        add(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // Sixteen zero-padded hex digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace wc
