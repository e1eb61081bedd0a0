#pragma once
// Builds scene objects from JSON content: scene files and prefab (template) files.
//
//   { "objects": [ { "name": "Wolf", "tag": "enemy", "layer": "Default", "active": true,
//                    "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                    "prefab": "wolf",          <- start from a copy of content/prefabs/wolf.json
//                    "components": [ { "type": "EnemyAI", "enabled": true,
//                                      "fields": { "speed": 4, "target": "/Player/Body",
//                                                  "template": "prefab:dead_wolf" } } ],
//                    "children": [ ... ] } ] }
//
// A prefab file has the same form with a single object in "objects". On a prefab copy, listed
// components of a type the copy already has change that component's fields; others are added.
// References are "/Root/Child/..." paths inside the same file, or "prefab:NAME".
// Building touches no running scene, so it may run on a worker thread.
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Project.h"
#include "platform/core/World.h"

namespace wc {

// Content documents given as data instead of files, by their path in the content folder
// ("scenes/Menu.json", "prefabs/wolf.json", "controllers/wolf.json").
using ContentFiles = std::map<std::string, nlohmann::json>;

class ContentLibrary {
public:
    ContentLibrary(const Project& project, std::string content_dir, ContentFiles given = {})
        : project_(project), content_dir_(std::move(content_dir)), given_(std::move(given)) {}

    const Project& project() const { return project_; }
    const std::string& content_dir() const { return content_dir_; }
    // Where a document is read from, as messages name it: a file of the folder, or its own path
    // when it was given as data.
    std::string path_of(const std::string& relative) const {
        return given(relative) ? relative : content_dir_ + "/" + relative;
    }
    bool given(const std::string& relative) const { return given_.count(relative) != 0; }
    // The document given as data under that path, else the folder's file; on failure says which and why.
    bool read(const std::string& relative, nlohmann::json& out, std::string& error, const char* what = "file") const;

    // The template built from content/prefabs/NAME.json, loaded on first use; none (with the reason) on failure.
    const GameObject* prefab(const std::string& name, std::string& error);

private:
    const Project& project_;
    std::string content_dir_;  // empty when every document is given as data
    const ContentFiles given_;
    std::recursive_mutex mutex_;
    std::map<std::string, ObjectSet> prefabs_;
    std::set<std::string> loading_;
};

// Builds every object of the document into `out` (depth-first, parents before children).
// On failure `out` is left empty and `error` names the file, the JSON location and what was expected.
bool build_objects(const nlohmann::json& document, const std::string& file_label, ContentLibrary& library, ObjectSet& out,
                   std::string& error, std::atomic<float>* progress = nullptr);
bool build_objects_from_file(const std::string& path, ContentLibrary& library, ObjectSet& out, std::string& error,
                             std::atomic<float>* progress = nullptr);
// The same for a document of the library ("scenes/Play.json").
bool build_objects_from_content(const std::string& relative, ContentLibrary& library, ObjectSet& out, std::string& error,
                                std::atomic<float>* progress = nullptr);

}  // namespace wc
