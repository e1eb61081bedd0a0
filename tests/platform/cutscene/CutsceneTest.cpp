/*
 * Builds cutscenes from JSON through the content loader, then steps the engine frame by frame and
 * checks what the player has done by then. Good documents go through the fixture's loader into the
 * world; bad ones go straight to the object builder, which must refuse them. Times are checked by
 * counting frames of a sixtieth of a second, so 120 frames make two seconds.
 */
#include "fixtures/EngineFixture.h"
#include "platform/cutscene/CutscenePlayer.h"

namespace wc::test {

class CutsceneTest : public EngineOnDataTest {
protected:
    // Moves the built objects into the world, then looks the player up by its path, so a document
    // must name its root object Intro. A failed build is only recorded, since a gtest ASSERT
    // cannot return from a function with a result.
    CutscenePlayer* load(const char* json) {
        ObjectSet out;
        std::string error;
        EXPECT_TRUE(build_objects(nlohmann::json::parse(json), "intro.json", e().content, out, error)) << error;
        e().world.adopt(std::move(out));
        GameObject* o = e().world.find("/Intro");
        return o ? o->get_component<CutscenePlayer>() : nullptr;
    }
};

TEST_F(CutsceneTest, ATwoSecondCutscenePlaysForTwoSecondsThenStops) {
    CutscenePlayer* intro = load(R"j({"objects": [{"name": "Intro", "components": [
        {"type": "CutscenePlayer", "fields": {"duration": 2}}]}]})j");
    frames(10);
    EXPECT_FALSE(intro->is_playing());  // never started
    intro->play();
    int playing = 0;
    // The cap of 200 makes a cutscene that never stops fail the count instead of hanging the test.
    for (int i = 0; i < 200 && intro->is_playing(); ++i, ++playing) frames(1);
    EXPECT_EQ(playing, 120);
    frames(10);
    EXPECT_FALSE(intro->is_playing());
    intro->play();  // plays again from its start
    EXPECT_TRUE(intro->is_playing());
    EXPECT_EQ(intro->time(), 0);
}

TEST_F(CutsceneTest, ItSwitchesObjectsMovesItsCameraAndCallsAtItsTimes) {
    // The j in the raw string's delimiter is needed: the call "Add(7)" ends in a bracket and a
    // quote, which would close a plain raw string.
    CutscenePlayer* intro = load(R"j({"objects": [
        {"name": "Leopard", "active": false},
        {"name": "Watcher", "components": [{"type": "Recorder"}]},
        {"name": "Cam"},
        {"name": "Intro", "components": [{"type": "CutscenePlayer", "fields": {
            "duration": 2, "play_on_start": true, "camera": "/Cam",
            "camera_keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 1, "position": [10, 0, 0], "rotation": [0, 90, 0]}],
            "activations": [{"time": 0.4, "object": "/Leopard", "active": true}],
            "events": [{"time": 2, "call": "/Watcher:Recorder.Add(7)"}]}}]}]})j");
    frames(1);  // started and moved on by its first frame
    EXPECT_TRUE(intro->is_playing());
    EXPECT_FALSE(e().world.find("/Leopard"));
    // 30 frames make 0.5 s: past the activation at 0.4, and halfway between the camera keys, so x
    // is 10 * 0.5 = 5.
    frames(29);
    EXPECT_TRUE(e().world.find("/Leopard"));
    EXPECT_NEAR(e().world.find("/Cam")->transform().position().x, 5, 1e-3f);
    frames(60);
    EXPECT_NEAR(e().world.find("/Cam")->transform().position().x, 10, 1e-3f);  // holds the last key
    EXPECT_NEAR(e().world.find("/Cam")->transform().euler_angles().y, 90, 1e-2f);
    EXPECT_EQ(e().world.find("/Watcher")->get_component<Recorder>()->counter, 0);
    // 120 frames in all, so an event at the very end must still be called before the player stops.
    frames(30);
    EXPECT_EQ(e().world.find("/Watcher")->get_component<Recorder>()->counter, 7);
    EXPECT_FALSE(intro->is_playing());
}

TEST_F(CutsceneTest, TimeScaleZeroHoldsIt) {
    CutscenePlayer* intro = load(R"j({"objects": [{"name": "Intro", "components": [
        {"type": "CutscenePlayer", "fields": {"duration": 0.5}}]}]})j");
    intro->play();
    e().time.set_time_scale(0);
    // Twice the cutscene's length at normal speed.
    frames(60);
    EXPECT_TRUE(intro->is_playing());
}

TEST_F(CutsceneTest, ABadTimelineIsReportedAtLoad) {
    const struct {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"j({"activations": [{"object": "/Intro"}]})j", "fields/activations: [0]: expected {\"time\""},
        {R"j({"activations": [{"time": 1, "object": "/Nobody"}]})j", "\"object\": no object at path \"/Nobody\""},
        {R"j({"camera_keys": [{"time": 1}]})j", "expected a \"position\""},
        {R"j({"events": [{"time": 1, "call": "/Intro:CutscenePlayer.fly()"}]})j",
         "CutscenePlayer has no method called \"fly\""},
    };
    for (auto c : cases) {
        auto doc = nlohmann::json::parse(
            R"j({"objects": [{"name": "Intro", "components": [{"type": "CutscenePlayer"}]}]})j");
        doc["objects"][0]["components"][0]["fields"] = nlohmann::json::parse(c.fields);
        ObjectSet out;
        std::string error;
        EXPECT_FALSE(build_objects(doc, "intro.json", e().content, out, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace wc::test
