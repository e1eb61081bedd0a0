// Bad input on the command line, in a script or in the content ends the run with a message and
// exit code 2: never a crash, an abort, a hang or a pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
        {{"--headless", "--content-dir", broken, "--scene", "Play"}, "Play.json: /objects/0: not valid JSON"},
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

namespace {

// A copy of the game's content with one piece of text in one file replaced.
std::string content_with(const std::string& dir, const std::string& file, const std::string& from, const std::string& to) {
    const std::string content = dir + "/content";
    fs::remove_all(content);
    fs::copy(WC_CONTENT_DIR, content, fs::copy_options::recursive);
    std::ifstream in(content + "/" + file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << file << " holds no " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    std::ofstream(content + "/" + file, std::ios::trunc) << text;
    return content;
}

struct ContentCase {
    const char* file;
    const char* from;
    std::string to;
    const char* scene;
    std::string message;  // after the file's path
};

void expect_content_errors(const std::vector<ContentCase>& cases) {
    TempDir temp;
    const std::string dir = temp.make("wildclan-bad-content");
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to.substr(0, 40));
        const std::string content = content_with(dir, c.file, c.from, c.to);
        test::GameRun run = test::run_game(
            {"--headless", "--scene", c.scene, "--frames", "2", "--content-dir", content, "--data-dir", dir + "/data"});
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(run.output.find(content + "/" + c.file + ": " + c.message), std::string::npos) << run.output;
    }
}

}  // namespace

// A number that no double holds ends the run as a content error naming the file and the value's place.
TEST(BadInput, ANumberTooLargeForAnyContentFileIsNamedWithItsPath) {
    const std::string digits(5000, '7');
    expect_content_errors({
        {"prefabs/creature_wolf.json", "\"mass\": 30", "\"mass\": 1e309", "Play",
         "/objects/0/components/1/fields/mass: not valid JSON"},
        {"prefabs/world_play_terrain.json", "\"seed\": 11", "\"seed\": " + digits, "Play",
         "/objects/0/children/0/components/0/fields/seed: not valid JSON"},
        {"scenes/Menu.json", "\"position\": [7.5", "\"position\": [-1e309", "Menu",
         "/objects/3/children/0/position/0: not valid JSON"},
        {"project.json", "\"scenes\": [", "\"scenes\": [1e400, ", "Menu", "/scenes/0: not valid JSON"},
        {"ads.json", "\"latency\": 0.5", "\"latency\": -1e400", "Menu", "/latency: not valid JSON"},
    });
}

// A value no designer means (a body of no mass, a terrain of a billion trees or no size, a place far
// out of any world, a scene or an object given twice) is a content error naming its file and path.
TEST(BadInput, AValueOutOfItsRangeIsAContentErrorNamingItsFileAndPath) {
    const char* wolf = "prefabs/creature_wolf.json";
    const char* terrain = "prefabs/world_play_terrain.json";
    const std::string fields = "/objects/0/components/";
    const std::string shape = "/objects/0/children/0/components/0/fields/";
    expect_content_errors({
        {wolf, "\"mass\": 30", "\"mass\": 0", "Play",
         fields + "1/fields/mass: 0 is out of range (above 0 and at most 1e+09)"},
        {wolf, "\"mass\": 30", "\"mass\": -4", "Play", fields + "1/fields/mass: -4 is out of range"},
        {wolf, "\"mass\": 30", "\"mass\": 2e9", "Play", fields + "1/fields/mass: 2000000000.0 is out of range"},
        {wolf, "\"radius\": 0.4, \"height\"", "\"radius\": 0, \"height\"", "Play",
         fields + "2/fields/radius: 0 is out of range (above 0 and at most 10000)"},
        {terrain, "\"tree_count\": 400", "\"tree_count\": 1000000000", "Play",
         shape + "tree_count: 1000000000 is out of range (from 0 to 20000)"},
        {terrain, "\"tree_count\": 400", "\"tree_count\": 2147483647", "Play",
         shape + "tree_count: 2147483647 is out of range"},
        {terrain, "\"tree_count\": 400", "\"tree_count\": -1", "Play", shape + "tree_count: -1 is out of range"},
        {terrain, "\"resolution\": 129", "\"resolution\": 0", "Play",
         shape + "resolution: 0 is out of range (from 2 to 4097)"},
        {terrain, "\"resolution\": 129", "\"resolution\": 1000000", "Play", shape + "resolution: 1000000 is out of range"},
        {terrain, "\"size\": [\n         300,", "\"size\": [\n         -300,", "Play",
         shape + "size: [0]: -300 is out of range (above 0 and at most 10000)"},
        {"scenes/Menu.json", "\"position\": [7.5", "\"position\": [1e30", "Menu",
         "/objects/3/children/0/position: [0]: 1e+30 is out of range (from -1e+06 to 1e+06)"},
        {"scenes/Play.json", "{\"name\": \"Sun\", \"prefab\": \"world_sun\"},",
         "{\"name\": \"Sun\", \"prefab\": \"world_sun\"}, {\"name\": \"World\"},", "Play",
         "/objects/5: a second root object named \"World\""},
        {wolf, "{\"type\": \"Rigidbody\", ", "{\"type\": \"Rigidbody\"}, {\"type\": \"Rigidbody\", ", "Play",
         fields + "2/type: a second Rigidbody on one object"},
        {"project.json", "{\"name\": \"Play\", \"file\": \"scenes/Play.json\"}",
         "{\"name\": \"Play\", \"file\": \"scenes/Play.json\"}, {\"name\": \"Again\", \"file\": \"scenes/Play.json\"}",
         "Menu", "/scenes/2: the scene \"Play\" is listed twice"},
    });
}

}  // namespace wc
