// A recorded play replays to the state it reached; a replay that cannot be trusted says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunGame.h"
#include "drivers/ReplayPlayer.h"
#include "launch/EngineSetup.h"
#include "launch/Recording.h"
#include "launch/ReplayFile.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace wc {

namespace {

bool has(const test::GameRun& run, const std::string& text) { return run.output.find(text) != std::string::npos; }

// A minute of the monkey's random play across scene loads, recorded, with ad networks whose timings
// are not the defaults: the replay, given none of these flags, must take them from the recording.
std::string record_monkey(const std::string& dir) {
    std::string file = dir + "/monkey.wcr";
    test::GameRun run = test::run_game({"--headless", "--monkey", "--seconds", "60", "--data-dir", dir + "/data", "--record",
                                        file, "--ad-latency", "2", "--ad-seconds", "1.5", "--ad-frequency-cap", "0"});
    // An EXPECT, because the ASSERT macros return without a value and so cannot be used in a
    // function that returns a string.
    EXPECT_EQ(run.exit_code, 0) << run.output;
    return file;
}

// A failed read marks the test as failed but does not stop it; the caller still gets a ReplayFile.
ReplayFile read_replay(const std::string& path) {
    ReplayFile file;
    std::string error;
    EXPECT_TRUE(file.read(path, error)) << error;
    return file;
}

}  // namespace

// Exit code 0 means the replay ended in the recorded state, 1 that it ran but ended elsewhere.
TEST(Replay, ReachesTheRecordedStateAndNamesTheFrameWhereADriftBegan) {
    TempDir temp;
    const std::string dir = temp.make("wildclan-replay");
    std::string file = record_monkey(dir);
    test::GameRun same = test::run_game({"--headless", "--replay", file});
    EXPECT_EQ(same.exit_code, 0) << same.output;
    EXPECT_TRUE(has(same, "matches the recorded one")) << same.output;

    // Another seed gives other creatures' walks from the first second on: the replay must notice.
    ReplayFile other = read_replay(file);
    // Only the header changes. The recorded entries stay as they were, so the same input meets a
    // differently seeded game.
    other.header["seed"] = 7;
    std::string error;
    ASSERT_TRUE(other.write(dir + "/other-seed.wcr", error)) << error;
    test::GameRun drifted = test::run_game({"--headless", "--replay", dir + "/other-seed.wcr"});
    EXPECT_EQ(drifted.exit_code, 1) << drifted.output;
    EXPECT_TRUE(has(drifted, "differs from the recorded")) << drifted.output;
    // The report has to name the first state that differs, not merely say that the end does.
    EXPECT_TRUE(has(drifted, "the state first differed after frame 60;")) << drifted.output;
}

TEST(Replay, RefusesAnotherBuildUnlessAskedAndThenJudgesByTheStoredProgress) {
    TempDir temp;
    const std::string dir = temp.make("wildclan-replay-build");
    ReplayFile file = read_replay(record_monkey(dir));
    // Stands for a build with other sources; the game compares this value with its own before it
    // plays anything.
    file.header["build"]["sources"] = "0123456789abcdef";
    std::string error;
    ASSERT_TRUE(file.write(dir + "/other-build.wcr", error)) << error;
    // The header still carries the changed build, so this second file differs from the first only
    // in its stored progress: a key, its type and its value that the replay will not produce.
    file.ending["store"].push_back({"zz_never_written", "int", 5});
    ASSERT_TRUE(file.write(dir + "/other-progress.wcr", error)) << error;

    test::GameRun refused = test::run_game({"--headless", "--replay", dir + "/other-build.wcr"});
    EXPECT_EQ(refused.exit_code, 3) << refused.output;
    EXPECT_TRUE(has(refused, "was recorded by another build (its sources differ")) << refused.output;
    EXPECT_TRUE(has(refused, "not replaying it (--replay-any-build plays it anyway)")) << refused.output;

    // With the flag, a differing build gives a warning instead of exit code 3, and the matching
    // stored progress then gives 0.
    test::GameRun anyway = test::run_game({"--headless", "--replay", dir + "/other-build.wcr", "--replay-any-build"});
    EXPECT_EQ(anyway.exit_code, 0) << anyway.output;
    EXPECT_TRUE(has(anyway, "WARNING")) << anyway.output;

    // The same flag does not excuse lost progress: the extra key is missing after the replay, so
    // the run ends with 1.
    test::GameRun lost = test::run_game({"--headless", "--replay", dir + "/other-progress.wcr", "--replay-any-build"});
    EXPECT_EQ(lost.exit_code, 1) << lost.output;
    EXPECT_TRUE(has(lost, "stored progress differs: zz_never_written absent against 5 recorded")) << lost.output;
}

// Exit code 2 keeps an unreadable file apart from a drift (1) and from a refused build (3). Each
// bad file is made from a good recording or written by hand, and has its own message to match.
TEST(Replay, FilesThatCannotBeReadEndWithExitCodeTwoAndSayWhy) {
    TempDir temp;
    const std::string dir = temp.make("wildclan-replay-bad");
    std::string good = record_monkey(dir);
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Two separate copies, so that each file carries a single defect.
    ReplayFile unknown_entry = read_replay(good), undefined_call = read_replay(good);
    // 0xee is 238, the number the message must show; char may be signed, so reading it without a
    // conversion could give -18 instead.
    unknown_entry.entries.insert(0, 1, char(0xee));
    // Built from a list of chars because the last byte is zero, which would end a string made from
    // a plain literal.
    undefined_call.entries.insert(0, std::string{char(6), char(99), char(0)});  // a call to place 99, never defined
    std::string error;
    ASSERT_TRUE(unknown_entry.write(dir + "/unknown-entry.wcr", error));
    ASSERT_TRUE(undefined_call.write(dir + "/undefined-call.wcr", error));
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the game is started on it.
    std::ofstream(dir + "/cut.wcr", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(dir + "/not-a-replay.wcr") << "{\"objects\": []}";
    struct Case {
        std::string file;
        const char* message;
    } cases[] = {
        {dir + "/absent.wcr", "cannot read"},
        {dir + "/not-a-replay.wcr", "not a replay of this game"},
        {dir + "/cut.wcr", "cut short at byte"},
        {dir + "/unknown-entry.wcr", "entry at byte 1: unknown entry 238"},
        {dir + "/undefined-call.wcr", "a call to an undefined place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::GameRun run = test::run_game({"--headless", "--replay", c.file});
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_TRUE(has(run, c.message)) << run.output;
    }
}

// What a driver does between frames is the recording's; what the calls it makes do in turn, and
// what game code does inside a frame step, are not (the replayed call and step make them again).
TEST(Replay, RecordsOnlyTheOutermostCallMadeFromOutsideAFrameStep) {
    TempDir temp;
    Options options;
    options.data_dir = temp.make("wildclan-journal");
    auto engine = make_engine(options, true);
    std::string error;
    ASSERT_TRUE(engine->scenes.load_now(0, error)) << error;
    Recording recording(*engine, options, "0", "test");
    Input& input = *engine->system<Input>();
    // A reference to the journal's own text, so each later size() sees what has been written
    // since.
    const std::string& entries = engine->journal.entries();

    input.set_axis("Vertical", 1);
    // The size after one written feed is the mark that the next two checks compare with.
    size_t one_feed = entries.size();
    EXPECT_GT(one_feed, 0u);
    input.set_axis("Vertical", 1);
    EXPECT_EQ(entries.size(), one_feed) << "a feed that changes nothing is not written";
    {
        // Plays the part of a recorded call still in progress. Horizontal really changes to -1
        // here, so only the open entry can be what keeps the feed out of the journal. The braces
        // end it before the step and the click below.
        Journal::Entry outer(engine->journal);
        input.set_axis("Horizontal", -1);  // made by a call already recorded
    }
    EXPECT_EQ(entries.size(), one_feed);
    engine->step(1.0 / 60);
    EXPECT_EQ(engine->journal.frames(), 1u);
    Button* button = engine->world.find_object_of_type<Button>();
    ASSERT_NE(button, nullptr);
    // Measured after the step, so that anything the step itself wrote is not counted as the
    // click's.
    size_t before_click = entries.size();
    // Made outside a step and with no entry open, so this click is an outermost call and has to be
    // written.
    button->click();
    EXPECT_GT(entries.size(), before_click);
}

}  // namespace wc
