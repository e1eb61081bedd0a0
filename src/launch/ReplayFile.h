#pragma once
// A recorded play on disk: a header (the build that made it, the engine's settings, the scene it
// opened and the store as it stood), what entered the simulation frame by frame, the ad networks'
// answers, and an ending (frames, the final state's digest and store) once the recording ended.
#include <string>

#include <nlohmann/json.hpp>

namespace wc {

struct ReplayFile {
    nlohmann::json header;
    std::string entries;
    std::string outcomes;
    nlohmann::json ending;  // null when the recording never ended (the program was killed)

    // Written to a temporary file beside `path`, then moved over it: a cut write leaves no half file.
    bool write(const std::string& path, std::string& error) const;
    // False with the file and what is wrong in `error`.
    bool read(const std::string& path, std::string& error);
};

}  // namespace wc
