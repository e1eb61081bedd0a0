/*
 * Checks how JSON documents become live objects and how bad ones are refused. Several tests call
 * build_objects to fill an ObjectSet, then move that set into the world with adopt and look at the
 * components there. Others go through the engine's scene loading, by index or by file path, and
 * the last calls read_text_file directly. The calls report failure by returning false and filling
 * an error string, so the tests match on that text. The "member" prefab and the "Play" scene come
 * from core_config.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "CoreContent.h"
#include "platform/core/JsonFile.h"
#include "platform/ui/Image.h"

namespace wc::test {

using SceneLoaderTest = CoreEngineTest;

struct BadFile {
    const char* json;
    const char* message;  // part of the error
};

TEST_F(SceneLoaderTest, ABadFileIsReportedWithItsLocationAndWhatWasExpected) {
    // Some values are picked just for their size: 3000000000 is above the int maximum of
    // 2147483647, 18446744073709551615 is 2^64 - 1, and 1e39 is above the largest float, about
    // 3.4e38. The override of "Tail" fails although the prefab has such an object, because Tail
    // lies under Body and an override is a path from the copy's root, as "Canvas/Bar" is in the
    // tests below.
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
        // Numbers the field cannot hold.
        {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "fields": {"counter": 3000000000}}]}]})",
         "/objects/0/components/0/fields/counter: 3000000000 is out of range for an int (-2147483648 to 2147483647)"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "fields": {"counter": 18446744073709551615}}]}]})",
         "18446744073709551615 is out of range for an int"},
        {R"({"objects": [{"name": "a", "position": [1e39, 0, 0]}]})",
         "/objects/0/position: expected a number a float holds at [0], got 1e+39"},
        {R"({"objects": [{"name": "a", "prefab": "member", "children": [{"override": "Tail"}]}]})",
         "/objects/0/children/0/override: no object \"Tail\" inside \"a\""},
        {R"({"objects": [{"name": "a", "prefab": "member", "children": [{"override": "RayPoint",
             "name": "b"}]}]})",
         "/objects/0/children/0/name: only \"components\" beside \"override\""},
        // A key the loader does not know would lose its data without a word.
        {R"({"objects": [{"name": "a", "transform": {"position": [1, 2, 3]}}]})",
         "/objects/0/transform: no key \"transform\" on object \"/a\" (it takes \"name\", \"tag\""},
        {R"({"objects": [{"name": "a", "children": [{"name": "b", "scal": [2, 2, 2]}]}]})",
         "/objects/0/children/0/scal: no key \"scal\" on object \"/a/b\""},
        {R"({"objects": [{"prefab": "member", "postion": [0, 0, 0]}]})",
         "/objects/0/postion: no key \"postion\" on object \"/(a copy of prefab \"member\")\""},
        {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "field": {"counter": 1}}]}]})",
         "/objects/0/components/0/field: no key \"field\" on a Recorder component of \"a\" (it takes \"type\", \"enabled\", "
         "\"fields\")"},
        {R"({"objects": [], "object": []})", "/object: no key \"object\" on a content file"},
    };
    for (const BadFile& c : cases) {
        // Both outputs are new for each case, so an earlier message or object cannot satisfy a
        // later check.
        ObjectSet out;
        std::string error;
        EXPECT_FALSE(build_objects(nlohmann::json::parse(c.json), "bad.json", e().content, out, error)) << c.json;
        // The name handed to build_objects leads the location, so a reader of the log can tell
        // which document to open.
        EXPECT_NE(error.find("bad.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A failed build hands back no objects, even where the fault lies deep in a child, so a
        // caller has no half-built set to adopt.
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(SceneLoaderTest, FieldsAndReferencesAreFilledAfterTheWholeFileIsBuilt) {
    // "watcher" points at "/later/inner", which is listed after it. The path can resolve only once
    // the later objects exist, so filling fields while building each object would break this
    // document.
    auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "watcher", "components": [{"type": "Recorder",
            "fields": {"label": "w", "counter": 3, "target": "/later/inner", "targets": ["/later", null]}}]},
        {"name": "later", "active": false, "tag": "enemy", "children": [{"name": "inner"}]}]})");
    ObjectSet out;
    std::string error;
    ASSERT_TRUE(build_objects(doc, "ok.json", e().content, out, error)) << error;
    // The set is moved from here on, so the objects are looked up through the world and not
    // through out.
    e().world.adopt(std::move(out));
    auto* r = e().world.find("watcher")->get_component<Recorder>();
    EXPECT_EQ(r->label, "w");
    EXPECT_EQ(r->counter, 3);
    EXPECT_EQ(r->target->name(), "inner");
    EXPECT_EQ(r->targets[0]->name(), "later");
    // A null entry in a list keeps its place as an empty reference and is not an error.
    EXPECT_FALSE(r->targets[1]);
    // The journal is a static shared by the Recorders, so the exact match also shows that no other
    // Recorder callback was noted. This test steps no frame, so both calls come without one.
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"w:awake", "w:enable"}));
}

// A scene wires an object inside a prefab's copy to its own objects without adding a child.
TEST_F(SceneLoaderTest, AnOverrideFillsFieldsOfAnObjectInsideAPrefabsCopy) {
    // The two overrides take different routes: RayPoint has no Recorder in the prefab, so one is
    // added, while Bar already has an Image, whose field is set. "/spot" is a path from the
    // scene's root, so it reaches an object outside the copy.
    auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "member", "prefab": "member", "children": [
            {"override": "RayPoint", "components": [{"type": "Recorder", "fields": {"label": "r", "target": "/spot"}}]},
            {"override": "Canvas/Bar", "components": [{"type": "Image", "fields": {"fill_amount": 0.25}}]}]},
        {"name": "spot"}]})");
    ObjectSet out;
    std::string error;
    ASSERT_TRUE(build_objects(doc, "ok.json", e().content, out, error)) << error;
    e().world.adopt(std::move(out));
    GameObject* member = e().world.find("member");
    auto* r = member->transform().find("RayPoint")->game_object().get_component<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->target->name(), "spot");
    EXPECT_FLOAT_EQ(member->transform().find("Canvas/Bar")->game_object().get_component<Image>()->fill_amount(), 0.25f);
    // Counts the direct children by name, each match adding 1. A total of 2 would mean that the
    // override had added a sibling beside the prefab's own RayPoint.
    int ray_points = 0;
    for (Transform* child : member->transform().children()) ray_points += child->game_object().name() == "RayPoint";
    EXPECT_EQ(ray_points, 1);
}

// Two colliders (or behaviours) of one class listed on an object are two components, each with its
// own fields; on a prefab's copy the first entry sets the prefab's own component and the next adds one.
TEST_F(SceneLoaderTest, EachEntryOfAClassListedOnAnObjectIsAComponentOfItsOwn) {
    auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "pair", "components": [{"type": "Recorder", "fields": {"label": "a"}}, {"type": "Recorder", "fields": {"label": "b"}}]},
        {"name": "member", "prefab": "member", "children": [
            {"override": "Canvas/Bar", "components": [{"type": "Image", "fields": {"fill_amount": 0.25}}, {"type": "Image", "fields": {"fill_amount": 0.75}}]}]}]})");
    ObjectSet out;
    std::string error;
    ASSERT_TRUE(build_objects(doc, "ok.json", e().content, out, error)) << error;
    e().world.adopt(std::move(out));
    std::vector<std::string> labels;
    // get_component returns a single component, so the whole list is walked to see both Recorders
    // and their order.
    for (auto& c : e().world.find("pair")->components())
        if (auto* r = dynamic_cast<Recorder*>(c.get())) labels.push_back(r->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"a", "b"}));
    std::vector<float> fills;
    for (auto& c : e().world.find("member")->transform().find("Canvas/Bar")->game_object().components())
        if (auto* image = dynamic_cast<Image*>(c.get())) fills.push_back(image->fill_amount());
    // 0.25 and 0.75 are exact in binary, so comparing floats for equality is sound here. Three
    // entries would mean that the prefab's own Image was left alone and two more were added.
    EXPECT_EQ(fills, (std::vector<float>{0.25f, 0.75f}));
}

// An engine given its project as data builds its scenes and prefabs from that data, and a
// document it was not given is named, never looked for in a folder.
TEST(ContentGivenAsData, ScenesAndPrefabsComeFromTheDataAndAMissingOneIsNamed) {
    EngineConfig config = core_config();
    // "Gone" is listed in the project but has no entry in content_files, so index_of can find it
    // and the failure comes from loading the document.
    config.project->scenes.push_back({"Gone", "scenes/Gone.json"});
    Engine engine(config);
    ASSERT_TRUE(engine.ok()) << engine.error();
    std::string error;
    // Play is loaded before the failing loads so that the last check can show it is still the
    // active scene after them.
    ASSERT_TRUE(engine.scenes.load_now(engine.scenes.index_of("Play"), error)) << error;
    EXPECT_NE(engine.world.find("/World/Wolf/RayPoint"), nullptr) << "the prefab's copy";
    EXPECT_EQ(engine.world.find("/World/Wolf")->tag(), "enemy");

    const std::pair<std::function<bool(std::string&)>, const char*> missing[] = {
        {[&](std::string& e) { return engine.scenes.load_now(engine.scenes.index_of("Gone"), e); }, "scenes/Gone.json"},
        {[&](std::string& e) { return engine.content.prefab("nothing", e) != nullptr; }, "prefabs/nothing.json"},
    };
    for (const auto& [load, document] : missing) {
        error.clear();
        EXPECT_FALSE(load(error)) << document;
        // rfind with position 0 matches only at the start, so the error has to begin with the
        // document's name.
        EXPECT_EQ(error.rfind(std::string(document) + ": cannot open the file: the engine was given no such document", 0),
                  0u)
            << error;
    }
    EXPECT_EQ(engine.scenes.active_name(), "Play");
}

TEST_F(SceneLoaderTest, AMissingFileIsAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(e().scenes.load_file_now("no/such/scene.json", error));
    EXPECT_NE(error.find("no/such/scene.json: cannot open"), std::string::npos);
}

// Files that would crash, abort or never finish a reader end in a message naming the file.
TEST_F(SceneLoaderTest, AFileNoReaderCanFinishIsAnError) {
    // Writes all the openings and then all the closings: two levels of "[" and "]" give "[[]]".
    auto nested = [](int levels, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += open;
        for (int i = 0; i < levels; ++i) text += close;
        return text;
    };
    // The process id keeps test processes that run at the same time out of each other's files.
    std::string dir = testing::TempDir() + "wc_loader_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir + "/deep_arrays.json") << R"({"objects": [{"name": "a", "x": )" + nested(200000, "[", "]") + "}]}";
    // Each level adds an object and an array, so 40 levels plus the outer two make 82. That stays
    // under the limit of 100 for JSON nesting and lets the text reach the limit of 32 for objects.
    std::ofstream(dir + "/deep_children.json")
        << R"({"objects": [)" + nested(40, R"({"name": "n", "children": [)", "]}") + "]}";
    // /dev/zero can be opened but never ends, so it has to be refused by its kind, not by its
    // length. The name of 5000 letters is longer than the system allows, and the message carries
    // the system's own reason.
    const std::pair<std::string, std::string> cases[] = {
        {dir + "/deep_arrays.json", "deep_arrays.json:1: nested deeper than 100 levels"},
        {dir + "/deep_children.json", "objects nested more than 32 deep"},
        {dir, "cannot open the file: it is a directory"},
        {"/dev/zero", "/dev/zero: cannot open the file: not a regular file"},
        {dir + "/" + std::string(5000, 'n') + ".json", "cannot open the file (File name too long)"},
    };
    for (const auto& [path, message] : cases) {
        std::string error;
        EXPECT_FALSE(e().scenes.load_file_now(path, error)) << path;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

// A file's text takes the file's own size: sized to the limit, every content file read touched
// 16 MB, and the peak memory of a session rose by twice that when two reads met.
TEST_F(SceneLoaderTest, AFileIsReadIntoItsOwnSizeAndOneByteTooLongIsRefused) {
    std::string path = testing::TempDir() + "wc_small_" + std::to_string(getpid()) + ".json";
    std::ofstream(path) << R"({"objects": []})";
    std::string text, error;
    ASSERT_TRUE(read_text_file(path, kMaxContentFileBytes, text, error)) << error;
    EXPECT_EQ(text, R"({"objects": []})");
    // The bound of 65536 bytes leaves room for the string's own growth yet is far below the
    // content limit, so a buffer sized to that limit would fail here.
    EXPECT_LT(text.capacity(), size_t(1) << 16);
    // The text is 15 bytes long, so the limit passed is 14, one too few. It is worked out before
    // the call, which takes the same string as its output.
    EXPECT_FALSE(read_text_file(path, text.size() - 1, text, error));
    EXPECT_NE(error.find("is longer than 14 bytes"), std::string::npos) << error;
    std::filesystem::remove(path);
}

}  // namespace wc::test
