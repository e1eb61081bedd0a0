#include "fixtures/EngineFixture.h"

namespace wc::test {

using SceneLoaderTest = EngineTest;

struct BadFile {
    const char* json;
    const char* message;  // part of the error
};

TEST_F(SceneLoaderTest, ABadFileIsReportedWithItsLocationAndWhatWasExpected) {
    const BadFile cases[] = {
        {R"({"objects": [{"name": "a", "tag": "Wizard"}]})", "/objects/0/tag: expected a tag from the project"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "fields": {"counter": "x"}}]}]})",
         "/objects/0/components/0/fields/counter: expected an integer, got a string"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "fields": {"size": 1}}]}]})",
         "it has none called \"size\""},
        {R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "Recorder",
             "fields": {"target": "/a/zzz"}}]}]}]})",
         "/objects/0/children/0/components/0/fields/target: no object at path \"/a/zzz\""},
        {R"({"objects": [{"name": "a", "position": [1, 2]}]})", "/objects/0/position"},
        {R"({"objects": [{"name": "a", "prefab": "../etc"}]})", "must be a plain name"},
        {R"({"things": []})", "/objects: expected an array"},
    };
    for (const BadFile& c : cases) {
        ObjectSet out;
        std::string error;
        EXPECT_FALSE(build_objects(nlohmann::json::parse(c.json), "bad.json", e().content, out, error)) << c.json;
        EXPECT_NE(error.find("bad.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(SceneLoaderTest, FieldsAndReferencesAreFilledAfterTheWholeFileIsBuilt) {
    auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "watcher", "components": [{"type": "Recorder",
            "fields": {"label": "w", "counter": 3, "target": "/later/inner", "targets": ["/later", null]}}]},
        {"name": "later", "active": false, "tag": "enemy", "children": [{"name": "inner"}]}]})");
    ObjectSet out;
    std::string error;
    ASSERT_TRUE(build_objects(doc, "ok.json", e().content, out, error)) << error;
    e().world.adopt(std::move(out));
    auto* r = e().world.find("watcher")->get_component<Recorder>();
    EXPECT_EQ(r->label, "w");
    EXPECT_EQ(r->counter, 3);
    EXPECT_EQ(r->target->name(), "inner");
    EXPECT_EQ(r->targets[0]->name(), "later");
    EXPECT_FALSE(r->targets[1]);
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"w:awake", "w:enable"}));
}

TEST_F(SceneLoaderTest, AMissingFileIsAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(e().scenes.load_file_now("no/such/scene.json", error));
    EXPECT_NE(error.find("no/such/scene.json: cannot open"), std::string::npos);
}

}  // namespace wc::test
