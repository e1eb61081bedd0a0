/*
 * Reads the project settings from a JSON file and answers lookups by name on them. load() fills
 * the tag, layer and scene lists in file order, and a layer's or scene's position in its list is
 * the number the lookups return. The lookups search the lists as they stand, so before a
 * successful load() they may see empty or partly filled ones. The checks in load() stop at the
 * first bad entry and name its place, such as /layers/3.
 */
#include "platform/core/Project.h"

#include <algorithm>
#include <cmath>
#include "platform/core/JsonFile.h"

namespace wc {

bool Project::has_tag(const std::string& tag) const {
    // "Untagged" counts as a tag even when the list doesn't hold it, so it also passes on an empty
    // project.
    return tag == "Untagged" || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int Project::layer_index(const std::string& name) const {
    auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? -1 : int(it - layers.begin());
}

int Project::scene_index(const std::string& name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return int(i);
    return -1;
}

uint32_t Project::default_raycast_layers() const {
    int ignore = layer_index("Ignore Raycast");
    // With "Ignore Raycast" at index 2 the mask is ~(1u << 2), or 0xFFFFFFFB; without that layer
    // all 32 bits are set. The limit of 32 layers in load() keeps the shift at 31 or less, as a
    // larger one would be undefined.
    return ignore < 0 ? ~0u : ~(1u << ignore);
}

bool Project::load(const std::string& path, std::string& error) {
    nlohmann::json j;
    if (!read_json_file(path, j, error, "project file")) return false;
    if (!j.is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    auto strings = [&](const char* key, std::vector<std::string>& out) {
        if (!j.contains(key) || !j[key].is_array()) {
            error = path + ": /" + key + ": expected an array of strings";
            return false;
        }
        for (size_t i = 0; i < j[key].size(); ++i) {
            if (!j[key][i].is_string()) {
                error = path + ": /" + key + "/" + std::to_string(i) + ": expected a string";
                return false;
            }
            out.push_back(j[key][i].get<std::string>());
        }
        return true;
    };
    // Cleared only once the file has parsed to an object, so an earlier failure keeps the old
    // settings, while a later one leaves whatever was read up to then. The steps below append, so
    // a second load would otherwise add to the first.
    tags.clear();
    layers.clear();
    scenes.clear();
    store_defaults.clear();
    if (!strings("tags", tags) || !strings("layers", layers)) return false;
    if (layers.size() > 32) {
        error = path + ": /layers: at most 32 layers";
        return false;
    }
    if (!j.contains("scenes") || !j["scenes"].is_array()) {
        error = path + ": /scenes: expected an array of {\"name\", \"file\"}";
        return false;
    }
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        auto& s = j["scenes"][i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string()) {
            error = path + ": /scenes/" + std::to_string(i) + ": expected {\"name\": text, \"file\": text}";
            return false;
        }
        for (const SceneEntry& listed : scenes) {
            // A name twice would make the second unreachable by name; a file twice, two build indices for one scene.
            if (listed.name == s["name"].get<std::string>() || listed.file == s["file"].get<std::string>()) {
                error = path + ": /scenes/" + std::to_string(i) + ": the scene \"" + listed.name + "\" is listed twice";
                return false;
            }
        }
        scenes.push_back({s["name"].get<std::string>(), s["file"].get<std::string>()});
    }
    if (j.contains("store_defaults")) {
        const auto& d = j["store_defaults"];
        if (!d.is_object()) {
            error = path + ": /store_defaults: expected an object of {\"key\": number}";
            return false;
        }
        for (auto it = d.begin(); it != d.end(); ++it) {
            if (!it.value().is_number() || !std::isfinite(it.value().get<double>())) {
                error = path + ": /store_defaults/" + it.key() + ": expected a number";
                return false;
            }
            store_defaults[it.key()] = it.value().get<float>();
        }
    }
    return true;
}

}  // namespace wc
