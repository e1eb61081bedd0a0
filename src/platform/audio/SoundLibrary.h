#pragma once
// The game's named sounds and music, read once from content/sounds.json:
//   {"sounds": {NAME: sound, ...}, "instruments": {NAME: layer, ...}, "music": {NAME: music, ...}}
// (SoundDesc says how each is written). Scenes name them in their sound fields. One library serves
// the process, as the content folder does.
#include <future>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace wc {

class SoundLibrary {
public:
    static SoundLibrary& global();
    ~SoundLibrary();

    // Replaces the library with the file's; on a fault keeps the old one and says where.
    bool load_file(const std::string& path, std::string& error);
    bool load(const Json& j, const std::string& where, std::string& error);
    bool find(const std::string& name, AudioClip& out, std::string& error) const;
    std::vector<std::string> names() const;
    // Renders every take on a thread of its own, so the first play of a long loop costs no frame.
    void warm();

private:
    void wait_for_warming();
    std::map<std::string, AudioClip> clips_;
    std::future<void> warming_;
};

}  // namespace wc
