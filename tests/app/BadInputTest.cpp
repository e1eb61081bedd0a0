// Bad input on the command line, in a script or in the content ends the run with a message and
// exit code 2: never a crash, an abort, a hang or a pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunGame.h"
#include "launch/EngineSetup.h"

namespace wc {

namespace fs = std::filesystem;

TEST(BadInput, EndsTheRunWithExitCodeTwoAndSaysWhy) {
    TempDir temp;
    const std::string dir = temp.make("wildclan-bad-input");
    // The game's content with a play scene that does not parse, so the menu's Play fails to load.
    const std::string broken = dir + "/content";
    fs::copy(WC_CONTENT_DIR, broken, fs::copy_options::recursive);
    std::ofstream(broken + "/scenes/Play.json") << "{\"objects\": [";
    std::ofstream(dir + "/deep.json") << std::string(5000, '[') + std::string(5000, ']');
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--headless", "--seconds", "inf"}, "--seconds: expected a number above 0"},
        {{"--headless", "--seconds", "1e30"}, "--seconds: expected a number above 0"},
        {{"--headless", "--fps", "inf"}, "--fps: expected a number from 1 to 1000"},
        {{"--scenario", dir}, "is a directory"},
        {{"--scenario", "/dev/zero"}, "not a regular file"},
        {{"--headless", "--scene", dir + "/deep.json"}, "nested deeper than 100 levels"},
        {{"--headless", "--content-dir", broken, "--scene", "Play"}, "Play.json: not valid JSON"},
        {{"--headless", "--autoplay", "--content-dir", broken}, "cannot load scene 1: "},
        // Asked for the window where none can open: never a silent run without one.
        {{"--frames", "5"}, "--headless runs without one"},
        {{"--autoplay"}, "--headless runs without one"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", dir + "/data"});  // never the player's own
        test::GameRun run = test::run_game(args, -1, {"DISPLAY", "WAYLAND_DISPLAY"});
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace wc
