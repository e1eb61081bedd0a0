#pragma once
// Project settings from content/project.json: the tag list, the layer names, the scene list and
// the values a fresh preferences store reads before anything was stored.
#include <map>
#include <string>
#include <vector>

namespace wc {

struct SceneEntry {
    std::string name;
    std::string file;  // relative to the content folder
};

struct Project {
    std::vector<std::string> tags;
    std::vector<std::string> layers;  // index = layer number; at most 32
    std::vector<SceneEntry> scenes;   // index = build index
    // "store_defaults": {"key": number}: what a float key reads while the store holds none (a fresh
    // install); optional.
    std::map<std::string, float> store_defaults;

    bool has_tag(const std::string& tag) const;
    int layer_index(const std::string& name) const;  // -1 when absent
    int scene_index(const std::string& name) const;  // -1 when absent
    // Mask of every layer but "Ignore Raycast", as ray casts use by default.
    uint32_t default_raycast_layers() const;

    // Reads the file; on failure returns false and says what and where in `error`.
    bool load(const std::string& path, std::string& error);
};

}  // namespace wc
