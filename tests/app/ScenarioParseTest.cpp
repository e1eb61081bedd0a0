/*
 * Checks the program's two text parsers, for scenario scripts and for the command line, without
 * starting an engine. Both return false on bad input and fill an error string. The tests compare
 * that string in full, so a reworded message has to be changed here too.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Scenario.h"

namespace wc {

TEST(ScenarioParse, SplitsWordsQuotesAndComments) {
    Scenario s;
    std::string error;
    ASSERT_TRUE(parse_scenario("# a comment\n\ncall /A/B C.m 1 \"two words\" # tail\nframes 3", "x.scn", s, error)) << error;
    ASSERT_EQ(s.lines.size(), 2u);
    // The comment and the empty line yield no entry but still count as lines, so the first entry
    // is number 3.
    EXPECT_EQ(s.lines[0].number, 3);
    // The five words are call, /A/B, C.m, 1 and the quoted pair; the comment at the end of the
    // line is dropped.
    ASSERT_EQ(s.lines[0].words.size(), 5u);
    EXPECT_EQ(s.lines[0].word(4), "two words");
    EXPECT_TRUE(s.lines[0].words[4].quoted);
    EXPECT_EQ(s.lines[1].word(0), "frames");
}

// The word counts in the messages leave out the command itself: "set /A C.f" has got 2 words, not
// 3.
TEST(ScenarioParse, ABadLineIsNamedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"frames 1\nfly away", "x.scn:2: unknown command \"fly\""},
        {"frames", "x.scn:1: \"frames\" takes 1 word(s), got 0"},
        {"call /A \"unclosed", "x.scn:1: a quoted word has no closing quote"},
        {"set /A C.f", "x.scn:1: \"set\" takes 3 word(s), got 2"},
        {"untouch now", "x.scn:1: \"untouch\" takes 0 word(s), got 1"},
    };
    for (const Case& c : cases) {
        Scenario s;
        std::string error;
        EXPECT_FALSE(parse_scenario(c.text, "x.scn", s, error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

TEST(CommandLine, BadFlagsAreNamed) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    } cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\" (see --help)"},
        {{"--frames", "ten"}, "--frames: expected a whole number from 0 to 1099511627776, got \"ten\""},
        {{"--platform", "symbian"}, "--platform: expected android, ios or desktop, got \"symbian\""},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
        {{"--mission", "9"}, "--mission: expected a whole number from 0 to 8, got \"9\""},
    };
    for (const Case& c : cases) {
        // The first entry stands for the program's name, as in a real argv, so the flags under
        // test start at the second.
        std::vector<char*> argv{const_cast<char*>("wildclan")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        Options o;
        std::string error;
        EXPECT_FALSE(parse_command_line(int(argv.size()), argv.data(), o, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(CommandLine, ReadsTheRunnersFlags) {
    const char* args[] = {"wildclan", "--headless", "--scene", "Play", "--seconds", "2.5", "--seed", "7", "--quality", "6"};
    Options o;
    std::string error;
    // The 10 is the number of entries in args, the program's name included, and must change along
    // with the list.
    ASSERT_TRUE(parse_command_line(10, const_cast<char**>(args), o, error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Play");
    // These three are read through a dereference, which is valid here because the flags were
    // given.
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(*o.quality, 6);
}

}  // namespace wc
