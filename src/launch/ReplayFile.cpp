/*
 * Stores a replay as a format line followed by four texts: header, entries, outcomes and ending.
 * write() and read() must keep the same order, because the texts carry no names. Header and ending
 * are JSON; the other two pass through as they are.
 */
#include "launch/ReplayFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Journal.h"

namespace wc {

namespace {

constexpr const char* kMagic = "wildclan replay 1\n";

}  // namespace

bool ReplayFile::write(const std::string& path, std::string& error) const {
    Journal::Writer w;
    w.data = kMagic;
    w.text(header.dump());
    w.text(entries);
    w.text(outcomes);
    w.text(ending.is_null() ? std::string() : ending.dump());
    // Written beside the target and then renamed over it, so a failed write leaves an earlier
    // replay at `path` intact.
    std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(w.data.data(), std::streamsize(w.data.size()));
        // Closing flushes the buffer, so an error on the last bytes shows in the test below.
        out.close();
        if (!out) {
            error = "cannot write " + temporary;
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool ReplayFile::read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string data((std::istreambuf_iterator<char>(in)), {});
    if (data.compare(0, std::string(kMagic).size(), kMagic) != 0) {
        error = path + ": not a replay of this game (or of a newer format)";
        return false;
    }
    Journal::Reader r(data);
    // Steps the reader past the format line that was just compared.
    for (size_t i = 0; i < std::string(kMagic).size(); ++i) r.byte();
    std::string header_text = r.text();
    entries = r.text();
    outcomes = r.text();
    std::string ending_text = r.text();
    // Checked before parsing, so a truncated file is reported as cut short and not as bad JSON.
    if (r.failed()) {
        error = path + ": cut short at byte " + std::to_string(r.offset());
        return false;
    }
    // With exceptions off, bad JSON gives a discarded value, which is neither object nor null and
    // fails the test below. An empty ending is what write() makes of a null one.
    header = nlohmann::json::parse(header_text, nullptr, false);
    ending = ending_text.empty() ? nlohmann::json() : nlohmann::json::parse(ending_text, nullptr, false);
    if (!header.is_object() || (!ending.is_null() && !ending.is_object())) {
        error = path + ": its header or ending is not readable";
        return false;
    }
    return true;
}

}  // namespace wc
