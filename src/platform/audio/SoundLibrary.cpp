/*
 * Builds the map of named clips from JSON and hands out copies by name. A load parses sounds, then
 * instruments, then music into local maps, since music needs the instruments, and moves the result
 * in only once everything has parsed. Warming runs on a thread over its own copies of the clips,
 * and both a load and the destructor wait for it to end.
 */
#include "platform/audio/SoundLibrary.h"

#include "platform/core/JsonFile.h"

namespace wc {

SoundLibrary& SoundLibrary::global() {
    static SoundLibrary library;
    return library;
}

SoundLibrary::~SoundLibrary() { wait_for_warming(); }

void SoundLibrary::wait_for_warming() {
    // Before the first warm(), and after a load, the future has no state, and waiting on it then
    // would be undefined.
    if (warming_.valid()) warming_.wait();
}

bool SoundLibrary::load_file(const std::string& path, std::string& error) {
    Json j;
    if (!read_json_file(path, j, error, "sound library")) return false;
    return load(j, path, error);
}

bool SoundLibrary::load(const Json& j, const std::string& where, std::string& error) {
    auto section = [&](const char* key) -> const Json* {
        static const Json empty = Json::object();
        // A missing section counts as empty. The object is static so that the returned pointer
        // outlives the lambda.
        if (!j.contains(key)) return &empty;
        if (!j[key].is_object()) {
            error = where + ": /" + key + ": expected an object of named entries";
            return nullptr;
        }
        return &j[key];
    };
    if (!j.is_object()) {
        error = where + ": expected {\"sounds\", \"instruments\", \"music\"}";
        return false;
    }
    const Json* sounds = section("sounds");
    const Json* instruments = section("instruments");
    const Json* music = section("music");
    if (!sounds || !instruments || !music) return false;
    std::map<std::string, AudioClip> clips;
    for (auto it = sounds->begin(); it != sounds->end(); ++it) {
        SoundDesc desc;
        if (!SoundDesc::parse_sound(it.value(), desc, error)) {
            error = where + ": /sounds/" + it.key() + ": " + error;
            return false;
        }
        clips.emplace(it.key(), AudioClip(it.key(), std::move(desc)));
    }
    std::map<std::string, SoundLayer> voices;
    for (auto it = instruments->begin(); it != instruments->end(); ++it) {
        if (!SoundDesc::parse_layer(it.value(), voices[it.key()], error)) {
            error = where + ": /instruments/" + it.key() + ": " + error;
            return false;
        }
    }
    for (auto it = music->begin(); it != music->end(); ++it) {
        SoundDesc desc;
        if (!SoundDesc::parse_music(it.value(), voices, desc, error)) {
            error = where + ": /music/" + it.key() + ": " + error;
            return false;
        }
        // Sounds and music share one map, and emplace would keep the sound and silently drop the
        // music.
        if (clips.count(it.key())) {
            error = where + ": /music/" + it.key() + ": a sound has that name too";
            return false;
        }
        clips.emplace(it.key(), AudioClip(it.key(), std::move(desc)));
    }
    // Nothing above touches the members, so a fault there leaves the old library whole. Emptying
    // the future lets warm() run again for the new clips.
    wait_for_warming();
    warming_ = std::future<void>();
    clips_ = std::move(clips);
    return true;
}

bool SoundLibrary::find(const std::string& name, AudioClip& out, std::string& error) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        out = it->second;
        return true;
    }
    error = "no sound called \"" + name + "\" in the sound library";
    if (clips_.empty()) error += " (none is loaded)";
    return false;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

void SoundLibrary::warm() {
    // The future stays valid after its task ends, so a second call does nothing until a load
    // resets it.
    if (warming_.valid()) return;
    std::vector<AudioClip> clips;
    for (const auto& [name, clip] : clips_) clips.push_back(clip);
    warming_ = std::async(std::launch::async, [clips = std::move(clips)] {
        for (const AudioClip& clip : clips)
            for (int take = 0; take < clip.takes(); ++take) clip.samples(take);
    });
}

}  // namespace wc
