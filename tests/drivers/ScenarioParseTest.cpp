/*
 * Pins down what the scenario parser and the command line accept, what they store and the exact
 * words they refuse with. Most tests walk a table, giving each row a fresh result and error
 * string, and nothing parsed is run. Messages are compared whole, so a changed limit or wording
 * has to be changed here too. Scenario errors begin with the file name handed to the parser and
 * the line, while command line errors name the flag.
 */
#include <gtest/gtest.h>

#include "drivers/Scenario.h"
#include "launch/CommandLine.h"
#include "platform/ads_sdk/AdSettings.h"

namespace wc {

using namespace std::string_literals;

TEST(ScenarioParse, SplitsWordsQuotesAndComments) {
    Scenario s;
    std::string error;
    ASSERT_TRUE(parse_scenario("# a comment\n\ncall /A/B C.m 1 \"two words\" # tail\nframes 3", "x.scn", s, error)) << error;
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].number, 3);
    // The five words are call, /A/B, C.m, 1 and the quoted pair, which counts as one; the comment
    // at the end adds none.
    ASSERT_EQ(s.lines[0].words.size(), 5u);
    EXPECT_EQ(s.lines[0].word(4), "two words");
    // The quotes are gone from the word's text, and this flag records that they were there.
    EXPECT_TRUE(s.lines[0].words[4].quoted);
    EXPECT_EQ(s.lines[1].word(0), "frames");
}

// Gives one valid line for each command listed. Both touch and untouch come twice, with and
// without their optional last number.
TEST(ScenarioParse, EachCommandReachesItsOwnHandler) {
    struct Case {
        const char* text;
        ScenarioCommand command;
    } cases[] = {
        {"seed 7", ScenarioCommand::Seed},
        {"fps 30", ScenarioCommand::Fps},
        {"platform ios", ScenarioCommand::Platform},
        {"reachable true", ScenarioCommand::Reachable},
        {"pref int coins 5", ScenarioCommand::Pref},
        {"load Play", ScenarioCommand::Load},
        {"frames 1", ScenarioCommand::Frames},
        {"seconds 1", ScenarioCommand::Seconds},
        {"call /A C.m", ScenarioCommand::Call},
        {"set /A C.f 1", ScenarioCommand::Set},
        {"teleport /A 0 0 0", ScenarioCommand::Teleport},
        {"activate /A false", ScenarioCommand::Activate},
        {"destroy /A", ScenarioCommand::Destroy},
        {"axis Vertical 1", ScenarioCommand::Axis},
        {"button Jump down", ScenarioCommand::Button},
        {"key K up", ScenarioCommand::Key},
        {"touch 1 2", ScenarioCommand::Touch},
        {"touch 1 2 9", ScenarioCommand::Touch},
        {"untouch", ScenarioCommand::Untouch},
        {"untouch 3", ScenarioCommand::Untouch},
        {"expect time > 0", ScenarioCommand::Expect},
        {"dump /A", ScenarioCommand::Dump},
        {"quality 2", ScenarioCommand::Quality},
        {"ad close", ScenarioCommand::Ad},
        {"timescale 1", ScenarioCommand::Timescale},
    };
    for (const Case& c : cases) {
        Scenario s;
        std::string error;
        // Stops on a refused line, since the checks below read the first entry.
        ASSERT_TRUE(parse_scenario(c.text, "x.scn", s, error)) << error;
        ASSERT_EQ(s.lines.size(), 1u);
        EXPECT_EQ(s.lines[0].command, c.command) << c.text;
    }
}

TEST(ScenarioParse, ABadLineIsNamedWithFileAndLine) {
    struct Case {
        // A std::string, not a char pointer, because one row holds a NUL byte: the s suffix on its
        // literal keeps the length, where a pointer would end the text at the NUL. Some literals
        // are split in two because a hex escape takes in every hex digit after it, so "\x7f"
        // followed directly by "E" would be read as one longer escape.
        std::string text;
        // The rows sit on different limits. 2147483648 is one past the largest 32-bit int, and
        // 1e39 fits a double but not a float. 1e300 is a valid double that only the timescale
        // range refuses, while 1e999 is too large even for a double and gets the "out of range"
        // message. Hex such as 0x10 is refused as a number, and 1.5 is refused where a whole
        // number is wanted.
        const char* message;
    } cases[] = {
        {"frames 1\nfly away", "x.scn:2: unknown command \"fly\""},
        {"frames", "x.scn:1: \"frames\" takes 1 word(s), got 0"},
        {"call /A \"unclosed", "x.scn:1: a quoted word has no closing quote"},
        {"set /A C.f", "x.scn:1: \"set\" takes 3 word(s), got 2"},
        {"untouch now", "x.scn:1: \"untouch\" takes a whole number from 0 to 9, got \"now\""},
        {"untouch 1 2", "x.scn:1: \"untouch\" takes 0 to 1 word(s), got 2"},
        // Numbers out of range, or that would never let the script end.
        {"seed 99999999999999999999",
         "x.scn:1: \"seed\" takes a whole number from 0 to 4.61168601842739e+18, got \"99999999999999999999\""},
        {"quality 9999999999", "x.scn:1: \"quality\" takes a whole number from -100 to 100, got \"9999999999\""},
        {"frames 1e9", "x.scn:1: \"frames\" takes a whole number from 0 to 100000000, got \"1e9\""},
        {"frames -3", "x.scn:1: \"frames\" takes a whole number from 0 to 100000000, got \"-3\""},
        {"seconds 1e30", "x.scn:1: \"seconds\" takes a number from 0 to 1000000, got \"1e30\""},
        {"seconds inf", "x.scn:1: \"seconds\" takes a number from 0 to 1000000, got \"inf\""},
        {"fps inf", "x.scn:1: \"fps\" takes a number from 1 to 1000, got \"inf\""},
        {"fps 0.0001", "x.scn:1: \"fps\" takes a number from 1 to 1000, got \"0.0001\""},
        {"timescale nan", "x.scn:1: \"timescale\" takes a number from 0 to 100, got \"nan\""},
        {"timescale 1e300", "x.scn:1: \"timescale\" takes a number from 0 to 100, got \"1e300\""},
        {"pref int coins 2147483648",
         "x.scn:1: \"pref\" takes a whole number from -2147483648 to 2147483647, got \"2147483648\""},
        {"pref float sound 1e39",
         "x.scn:1: \"pref\" takes a number from -3.40282346638529e+38 to 3.40282346638529e+38, got \"1e39\""},
        {"pref double sound 1", "x.scn:1: pref type must be int, float or string, got \"double\""},
        {"teleport /A 0 1e7 0", "x.scn:1: \"teleport\" takes a number from -1000000 to 1000000, got \"1e7\""},
        {"touch 10 0x10", "x.scn:1: \"touch\" takes a number from -1000000 to 1000000, got \"0x10\""},
        {"touch 10 10 10", "x.scn:1: \"touch\" takes a whole number from 0 to 9, got \"10\""},
        {"touch 10 10 1.5", "x.scn:1: \"touch\" takes a whole number from 0 to 9, got \"1.5\""},
        {"axis Vertical 2", "x.scn:1: \"axis\" takes a number from -1 to 1, got \"2\""},
        {"call /A C.m 1e999", "x.scn:1: number out of range: \"1e999\""},
        {"expect pref float sound == -1e400", "x.scn:1: number out of range: \"-1e400\""},
        // Text that is not a script.
        {"frames 1\nframes 2\0\x7f"
         "ELF"s,
         "x.scn:2: binary data (a NUL byte): not a scenario script"},
        {"pref string playerName \"Gr\xfc\xdf"
         "e\"",
         "x.scn:1: not UTF-8 text"},
        {"pref string playerName \"\xc0\xaf\"", "x.scn:1: not UTF-8 text"},      // an overlong "/"
        {"pref string playerName \"\xed\xa0\x80\"", "x.scn:1: not UTF-8 text"},  // a lone surrogate
    };
    for (const Case& c : cases) {
        Scenario s;
        std::string error;
        EXPECT_FALSE(parse_scenario(c.text, "x.scn", s, error)) << c.text;
        // Checked even if the line was wrongly accepted, so a failing row also shows what error
        // text it left.
        EXPECT_EQ(error, c.message);
    }
}

TEST(CommandLine, BadFlagsAreNamed) {
    struct Case {
        // The words after the program name, which the loop puts in front.
        std::vector<const char*> args;
        // A missing value and an empty one get different messages, as the two --data-dir rows
        // show. A value that starts with a dash, such as -1, is still read as the flag's value.
        // The --ad-seconds and --ad-latency rows carry two names, the flag's and then the
        // setting's. The quality range is 0 to 5 here, narrower than the -100 to 100 of the
        // scenario command. The seed limit is 2 to the power 62, the same one the scenario message
        // prints rounded to 15 digits.
        const char* message;
    } cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\" (see --help)"},
        {{"--frames", "ten"}, "--frames: expected a whole number from 0 to 1099511627776, got \"ten\""},
        {{"--platform", "symbian"}, "--platform: expected android, ios or desktop, got \"symbian\""},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
        {{"--mission", "9"}, "--mission: expected a whole number from 0 to 8, got \"9\""},
        // A run that could never end, or a frame that never advances time.
        {{"--seconds", "inf"}, "--seconds: expected a number above 0 and at most 1e+06, got \"inf\""},
        {{"--seconds", "1e30"}, "--seconds: expected a number above 0 and at most 1e+06, got \"1e30\""},
        {{"--seconds", "nan"}, "--seconds: expected a number above 0 and at most 1e+06, got \"nan\""},
        {{"--fps", "inf"}, "--fps: expected a number from 1 to 1000, got \"inf\""},
        {{"--fps", "1e-300"}, "--fps: expected a number from 1 to 1000, got \"1e-300\""},
        {{"--seed", "99999999999999999999"},
         "--seed: expected a whole number from 0 to 4611686018427387904, got \"99999999999999999999\""},
        // Each flag takes what its help line says, or is refused.
        {{"--quality", "6"}, "--quality: expected a whole number from 0 to 5, got \"6\""},
        {{"--quality", "-1"}, "--quality: expected a whole number from 0 to 5, got \"-1\""},
        {{"--data-dir", ""}, "--data-dir: expected a folder, got \"\""},
        {{"--ad-seconds", "inf"}, "--ad-seconds: ad_seconds: expected a number, got \"inf\""},
        {{"--ad-latency", "-1"}, "--ad-latency: latency: expected a number of seconds, 0 or more"},
    };
    for (const Case& c : cases) {
        // The parser takes main's argument form, with the program name first and pointers to
        // non-const char. The casts only drop const: the pointers still lead to string literals,
        // which must not be written to.
        std::vector<char*> argv{const_cast<char*>("wildclan")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        Options o;
        std::string error;
        EXPECT_FALSE(parse_command_line(int(argv.size()), argv.data(), o, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(CommandLine, ReadsTheRunnersFlags) {
    const char* args[] = {"wildclan", "--headless", "--scene", "Play", "--seconds", "2.5", "--seed", "7", "--quality", "5"};
    Options o;
    std::string error;
    // The 10 is the number of entries in args, program name included, and has to change with it.
    ASSERT_TRUE(parse_command_line(10, const_cast<char**>(args), o, error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Play");
    // The seconds, seed and quality are dereferenced directly, which relies on args giving all
    // three flags.
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(*o.quality, 5);
}

// Every ad setting the help lists reaches the simulated networks under the name their settings use.
TEST(CommandLine, EveryAdFlagTheHelpListsIsTaken) {
    // Each row pairs the words typed with the setting name and value expected from them. The name
    // is mostly the flag without "--ad-", but --ad-seconds becomes "ad_seconds", with an
    // underscore. The value stays as typed text, so "0.25" is not turned into a number at this
    // stage.
    const std::vector<std::pair<std::vector<const char*>, std::pair<std::string, std::string>>> cases = {
        {{"--ad-latency", "0.25"}, {"latency", "0.25"}},
        {{"--ad-fill-rate", "0.5"}, {"fill-rate", "0.5"}},
        {{"--ad-failure-rate", "1"}, {"failure-rate", "1"}},
        {{"--ad-seconds", "7"}, {"ad_seconds", "7"}},
        {{"--ad-rewarded-choice", "skip"}, {"rewarded-choice", "skip"}},
    };
    for (const auto& [args, setting] : cases) {
        // Adds the flag to every failure message in this pass, including those that print no flag
        // themselves.
        SCOPED_TRACE(args[0]);
        EXPECT_NE(std::string(usage_text()).find(args[0]), std::string::npos);
        std::vector<char*> argv{const_cast<char*>("wildclan")};
        for (const char* a : args) argv.push_back(const_cast<char*>(a));
        Options o;
        std::string error;
        ASSERT_TRUE(parse_command_line(int(argv.size()), argv.data(), o, error)) << error;
        ASSERT_EQ(o.ad_settings.size(), 1u);
        EXPECT_EQ(o.ad_settings[0], setting);
        // Feeds the stored pair to real settings, so a name or value that the command line passes
        // on but the settings refuse fails here.
        AdSettings applied;
        EXPECT_TRUE(applied.set(o.ad_settings[0].first, o.ad_settings[0].second, error)) << error;
    }
}

}  // namespace wc
