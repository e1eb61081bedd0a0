#pragma once
// The engine core's tests start their engines from this small project given as data, not from the
// game's content folder: two scenes and one prefab on the fixtures' tags and layers.
#include "fixtures/EngineFixture.h"

namespace wc::test {

inline EngineConfig core_config() {
    EngineConfig config = config_from_data();
    config.project->scenes = {{"Menu", "scenes/Menu.json"}, {"Play", "scenes/Play.json"}};
    config.content_files = {
        {"scenes/Menu.json", nlohmann::json::parse(R"({"objects": [{"name": "Title"}]})")},
        {"scenes/Play.json", nlohmann::json::parse(R"({"objects": [{"name": "World", "children": [
            {"name": "Player", "tag": "Player"}, {"name": "Wolf", "tag": "enemy", "prefab": "member"}]}]})")},
        // A clan member's shape: a ray point, a body with a tail, and a health bar on a canvas of its own.
        {"prefabs/member.json", nlohmann::json::parse(R"({"objects": [{"name": "member", "children": [
            {"name": "RayPoint", "position": [0, 0.5, 1]},
            {"name": "Body", "children": [{"name": "Tail"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]})")},
    };
    return config;
}

class CoreEngineTest : public EngineTest {
protected:
    EngineConfig config() const override { return core_config(); }
};

}  // namespace wc::test
