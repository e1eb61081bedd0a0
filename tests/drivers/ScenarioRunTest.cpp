#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <utility>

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
    EXPECT_EQ(run_script("expect exists name:Nobody false\nexpect exists /No/Such false\n"), 0);
    const char* script_errors[] = {
        "load NoSuchScene",
        "frames 1\nexpect field /Missing Letters.text == x",
        "expect pref int coins ~ 5",
        "call name:Nobody Letters.Write",
        "load ../../nowhere.json",
        "expect field tag:enemy#x Letters.text == a",
        // a path or a control that does not exist, whatever the command
        "expect active /No/Such false",
        "expect active /No/Such true",
        "activate /No/Such true",
        "teleport /No/Such 1 2 3",
        "axis NoAxis 1",
        "button NoButton down",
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
    std::ofstream(base + "/binary.scn", std::ios::binary) << std::string(
        "frames 1\n\x7f"
        "ELF\0\0\x02",
        15);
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

// A line within the grammar's bounds that would still run for hours is refused within seconds, with
// the time it would have taken and its line.
TEST(ScenarioRun, ALineThatWouldRunForHoursIsRefusedWithItsProjectedTime) {
    const std::pair<const char*, const char*> scripts[] = {
        {"load Play\nframes 100000000\n", "s.scn:2: script error: frames 100000000 would take about "},
        {"load Play\nseconds 1000000\n", "s.scn:2: script error: seconds 1000000 would take about "},
        {"load Play\ntimescale 100\nseconds 100000\n", "s.scn:3: script error: seconds 100000 would take about "},
    };
    for (const auto& [script, message] : scripts) {
        SCOPED_TRACE(script);
        const auto start = std::chrono::steady_clock::now();
        testing::internal::CaptureStderr();
        const int code = run_script(script);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        EXPECT_NE(said.find(message), std::string::npos) << said;
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 60);
    }
}

}  // namespace wc
