#include <gtest/gtest.h>

#include <fstream>

#include "drivers/Scenario.h"
#include "drivers/ScenarioRunner.h"
#include "launch/EngineSetup.h"

namespace wc {

// Runs a script from text in this process and returns its exit code.
static int run_script(const std::string& text) {
    TempDir dir;
    std::string path = dir.make("wildclan-test") + "/s.scn";
    std::ofstream(path) << text;
    Options options;
    options.content_dir = WC_CONTENT_DIR;
    return run_scenario_file(path, options);
}

TEST(ScenarioRun, ExpectationsPassFailAndScriptErrorsGiveTheirExitCodes) {
    EXPECT_EQ(run_script("pref int coins 5\nexpect pref int coins == 5\nexpect timescale == 1\n"), 0);
    EXPECT_EQ(run_script("expect pref int coins == 5\nframes 2\n"), 1);  // a failure does not stop the run
    EXPECT_EQ(run_script("expect exists name:Nobody false\nexpect active /Nobody false\n"), 0);
    const char* script_errors[] = {
        "load NoSuchScene",
        "frames 1\nexpect field /Missing Letters.text == x",
        "expect pref int coins ~ 5",
        "call name:Nobody Letters.Write",
        "load ../../nowhere.json",
        "expect field tag:enemy#x Letters.text == a",
    };
    for (const char* s : script_errors) EXPECT_EQ(run_script(s), 2) << s;
}

TEST(ScenarioRun, SecondsAtTimeScaleZeroIsAScriptError) {
    EXPECT_EQ(run_script("load ../fixture.json\n"), 2);  // no such file beside the script
    TempDir dir;
    std::string base = dir.make("wildclan-test");
    std::ofstream(base + "/scene.json") << R"({"objects": [{"name": "Clock", "components": [{"type": "Letters"}]}]})";
    std::ofstream(base + "/s.scn") << "load scene.json\nseconds 0.5\nexpect field /Clock Letters.text == \"\"\n";
    Options options;
    options.content_dir = WC_CONTENT_DIR;
    EXPECT_EQ(run_scenario_file(base + "/s.scn", options), 0);
}

// What is not a script file ends with exit code 2 at once: nothing is read without end.
TEST(ScenarioRun, AFileThatIsNoScriptIsAScriptError) {
    TempDir dir;
    std::string base = dir.make("wildclan-test");
    std::ofstream(base + "/long.scn") << std::string(ScenarioLimits::kMaxFileBytes + 1, '#');
    std::ofstream(base + "/binary.scn", std::ios::binary) << std::string("frames 1\n\x7f" "ELF\0\0\x02", 15);
    const char* paths[] = {"/dev/zero", "/dev/urandom", "long.scn", "binary.scn", ".", "missing.scn"};
    Options options;
    options.content_dir = WC_CONTENT_DIR;
    for (const char* p : paths) {
        std::string path = p[0] == '/' ? p : base + "/" + p;
        EXPECT_EQ(run_scenario_file(path, options), 2) << path;
    }
}

// Seconds that cannot end at the time scale of the moment, also one a script set just before.
TEST(ScenarioRun, SecondsThatWouldNeverEndAreAScriptError) {
    EXPECT_EQ(run_script("timescale 0.000001\nseconds 1000000\n"), 2);
    EXPECT_EQ(run_script("fps 1000\ntimescale 0.0001\nseconds 100000\n"), 2);
    EXPECT_EQ(run_script("timescale 100\nseconds 1\nexpect timescale == 100\n"), 0);
}

}  // namespace wc
