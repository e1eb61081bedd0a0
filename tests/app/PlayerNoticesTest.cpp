/*
 * Puts an engine through one situation at a time and checks the messages player_notices() then
 * gives. Each case prepares the data folder before the engine is built on it, then acts on the
 * running engine, and expects either no notice or exactly one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/PlayerNotices.h"
#include "launch/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"

namespace wc {

// The player is told, in words, why progress is not saved, that saved progress was damaged, and
// that a mission would not start; and nothing while all is well.
TEST(PlayerNotices, TellTheStoresTroubleAndAFailedMissionLoad) {
    struct Case {
        const char* what;
        std::function<void(const std::string& data)> prepare;
        std::function<void(Engine&)> play;
        const char* notice;  // nullptr: none
    };
    // Declared outside the loop so that the store opened by a case's prepare step stays open while
    // that case's engine runs.
    Prefs first_game;
    const Case cases[] = {
        {"all is well", [](const std::string&) {}, [](Engine&) {}, nullptr},
        {"another game on the folder", [&](const std::string& d) { first_game.open(d + "/prefs.db"); }, [](Engine&) {},
         "Progress is not being saved: another game is running on"},
        {"a damaged store", [](const std::string& d) { std::ofstream(d + "/prefs.db") << std::string(4096, 'x'); },
         [](Engine&) {}, "Saved progress was damaged and could not be used:"},
        {"a mission that will not load", [](const std::string&) {},
         [](Engine& e) {
             std::string error;
             ASSERT_TRUE(e.scenes.load_now(0, error)) << error;
             // The load is only asked for here; the step that follows carries it out and meets the
             // failure.
             e.scenes.load(7);  // no such scene
             e.step(1.0 / 60);
         },
         "The mission could not be started: cannot load scene: no scene with build index 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        EngineConfig config;
        config.content_dir = WC_CONTENT_DIR;
        config.systems = wc::engine_systems();
        config.data_dir = temp.make("wildclan-notices");
        c.prepare(config.data_dir);
        {
            Engine engine(config);
            c.play(engine);
            std::vector<std::string> notices = player_notices(engine);
            if (!c.notice) {
                // The message after << is evaluated only when the check fails, so front() is not
                // called on an empty list.
                EXPECT_TRUE(notices.empty()) << notices.front();
            } else {
                ASSERT_EQ(notices.size(), 1u);
                // Matches the start only, since a notice may go on with details such as the
                // folder's path.
                EXPECT_EQ(notices[0].rfind(c.notice, 0), 0u) << notices[0];
            }
        }
        first_game.close();
    }
}

}  // namespace wc
