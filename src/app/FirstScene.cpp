/*
 * Settles in prepare() which scene a run opens with; load() then opens it by file name or by build
 * index, as was decided there.
 */
#include "app/FirstScene.h"

#include "state/StoreKeys.h"

namespace wc {

std::optional<FirstScene> FirstScene::prepare(Engine& engine, const Options& options, std::string& error) {
    if (options.mission) engine.prefs.set(keys::kMission, *options.mission);
    FirstScene scene;
    scene.name = options.scene.empty() ? "0" : options.scene;
    // The name must be longer than the suffix, so a bare ".json" is looked up as a scene's name.
    scene.is_file = scene.name.size() > 5 && scene.name.ends_with(".json");
    if (scene.is_file) return scene;
    scene.index = engine.scenes.index_of(scene.name);
    if (scene.index >= 0) return scene;
    error = "--scene: no scene \"" + scene.name + "\"";
    return std::nullopt;
}

bool FirstScene::load(Engine& engine, std::string& error) const {
    return is_file ? engine.scenes.load_file_now(name, error) : engine.scenes.load_now(index, error);
}

}  // namespace wc
