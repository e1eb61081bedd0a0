/*
 * Tests the event log kept in an SQLite file, and the helper that raises a stored counter by one
 * and sends the new count as an event. Events are sent, committed and then flushed, and flush
 * tells whether they reached the file; while they wait they already show in counts, last values
 * and the summary. Some tests open a second SQLite connection, either to read the file
 * independently or to hold its write lock so that saving fails. Others open the same files again
 * with new objects, which stands for a later run of the game.
 */
#include "platform/analytics/Analytics.h"
#include "platform/analytics/CountAndReport.h"
#include "platform/store/Prefs.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace wc {
namespace {

// Reads one integer from the file through a separate connection, as another tool would.
int64_t query_int(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    // Stays -1 when the file, the statement or the first row fails, which no COUNT can return, so
    // a failed query is not taken for an empty table. An SQL NULL, such as MAX over no rows, reads
    // as 0 instead.
    int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    // Must come before the close: SQLite refuses to close a connection that still has an
    // unfinalized statement. Finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

TEST(CountAndReport, SecondFailureInALaterRunSendsTwo) {
    test::TempDir dir;
    // Each round builds new objects on the same two files. The first leaves 1 under Fail2; the
    // second can reach 2 only by reading that back.
    for (float expected : {1.0f, 2.0f}) {
        SCOPED_TRACE(expected);
        Prefs prefs;
        Analytics analytics;
        ASSERT_TRUE(prefs.open(dir.file("prefs.db")).ok);
        ASSERT_TRUE(analytics.open(dir.file("analytics.db")).ok);
        analytics.start();
        count_and_report(prefs, analytics, NumberedIntKeys{"Fail"}, "Event_LevelFail", 2);
        prefs.commit();
        analytics.commit();
        EXPECT_EQ(prefs.get_int("Fail2"), static_cast<int>(expected));
        EXPECT_EQ(analytics.last_value("Event_LevelFail2"), expected);
        // The log keeps the events of both runs, so the number of rows grows along with the value
        // sent.
        EXPECT_EQ(analytics.count("Event_LevelFail2"), static_cast<int>(expected));
    }
}

TEST(CountAndReport, NumberIsAppendedInPlainDecimal) {
    // Ten is the case with more than one digit: it must give Fail10 and Event_LevelFail10.
    const std::vector<std::pair<int, std::string>> cases = {{0, "0"}, {3, "3"}, {10, "10"}};
    for (const auto& [n, digits] : cases) {
        SCOPED_TRACE(n);
        Prefs prefs;
        Analytics analytics;
        ASSERT_TRUE(prefs.open(":memory:").ok);
        ASSERT_TRUE(analytics.open(":memory:").ok);
        count_and_report(prefs, analytics, NumberedIntKeys{"Fail"}, "Event_LevelFail", n);
        EXPECT_EQ(prefs.get_int("Fail" + digits), 1);
        EXPECT_EQ(analytics.last_value("Event_LevelFail" + digits), 1.0f);
        // One name in the summary means that no event was sent under the bare prefix as well.
        EXPECT_EQ(analytics.summary().size(), 1u);
    }
}

TEST(CountAndReport, PlainFormUsesTheKeyAsGiven) {
    Prefs prefs;
    Analytics analytics;
    ASSERT_TRUE(prefs.open(":memory:").ok);
    ASSERT_TRUE(analytics.open(":memory:").ok);
    prefs.set_int("Rewarded", 4);
    count_and_report(prefs, analytics, IntKey{"Rewarded"}, "Event_RewardAds");
    EXPECT_EQ(prefs.get_int("Rewarded"), 5);
    EXPECT_EQ(analytics.last_value("Event_RewardAds"), 5.0f);
}

// A counter stays at the top of its range instead of wrapping, and a negative one counts on from 0.
TEST(CountAndReport, ACounterStaysWithinTheRangeOfACountWithOneWarningEach) {
    Prefs prefs;
    Analytics analytics;
    ASSERT_TRUE(prefs.open(":memory:").ok);
    ASSERT_TRUE(analytics.open(":memory:").ok);
    const int32_t top = std::numeric_limits<int32_t>::max();
    const std::vector<std::tuple<int, int32_t, int32_t, size_t>> cases = {
        // mission, stored, counted, warnings
        {1, top - 1, top, 0},
        {2, top, top, 1},
        {3, -5, 1, 1},
        {4, std::numeric_limits<int32_t>::min(), 1, 1},
    };
    for (const auto& [mission, stored, counted, warnings] : cases) {
        SCOPED_TRACE(stored);
        const std::string n = std::to_string(mission);
        prefs.set_int("clear" + n, stored);
        count_and_report(prefs, analytics, NumberedIntKeys{"clear"}, "Event_LevelClear", mission);
        EXPECT_EQ(prefs.get_int("clear" + n), counted);
        // A float cannot hold 2147483647 exactly and rounds it to 2147483648, so the expected
        // count goes through the same conversion.
        EXPECT_EQ(analytics.last_value("Event_LevelClear" + n), static_cast<float>(counted));
        // Taking the warnings also clears them; otherwise the third case would see two, its own
        // and the one before.
        EXPECT_EQ(prefs.take_warnings().size(), warnings);
    }
}

// Events waiting for a file that cannot take them stay within a bound in bytes, whatever their names:
// the oldest give way, each counted, and the newest are written once the file takes them.
TEST(Analytics, EventsWaitingForAFileThatCannotTakeThemStayBounded) {
    // The same number of events comes to 90 KB of names in the first round and 30 MB in the
    // second, so a limit on the number of events alone would not do for both.
    for (const size_t name_length : {3, 1000}) {
        SCOPED_TRACE(name_length);
        test::TempDir dir;
        const std::string path = dir.file("analytics.db");
        const std::string name(name_length, 't');
        Analytics analytics;
        ASSERT_TRUE(analytics.open(path).ok);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, so the
        // log's own connection cannot write until the rollback.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        const int sent = 30000;
        for (int i = 0; i < sent; ++i) {
            // The value is the event's index, so the last value read at the end tells which event
            // was the newest to survive.
            analytics.send(name, float(i));
            if (i % 1000 == 999) analytics.commit();
        }
        EXPECT_FALSE(analytics.flush());
        const size_t waiting = analytics.unsaved_events();
        EXPECT_GT(waiting, 0u);
        // Counts the bytes of the names alone, a part of what each event takes, so it has to fit
        // within the bound.
        EXPECT_LE(waiting * name_length, Analytics::kMaxWaitingBytes);
        EXPECT_EQ(analytics.dropped_events() + waiting, uint64_t(sent)) << "every event written, waiting or counted";
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_TRUE(analytics.flush());
        // Nothing could be written under the lock, so the file ends up with just the events that
        // were waiting. The next check finds the last index, 29999, among them, so the newest
        // event was not dropped.
        EXPECT_EQ(analytics.count(name), int(waiting));
        EXPECT_EQ(analytics.last_value(name), float(sent - 1));
    }
}

// On a disk with little room the analytics stop writing before the last megabyte, which is the
// progress's: the store beside them still saves, and the events wait.
TEST(Analytics, TheLastMegabyteOfTheDiskIsLeftToTheStore) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
    test::TempDir dir;
    const std::string disk = dir.file("disk");
    std::filesystem::create_directories(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=3m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    auto free_bytes = [&] {
        struct statvfs room {};
        statvfs(disk.c_str(), &room);
        // f_bavail counts blocks of f_frsize bytes. The cast comes before the multiplication to
        // make it a 64-bit one.
        return uint64_t(room.f_bavail) * room.f_frsize;
    };
    Analytics analytics;
    ASSERT_TRUE(analytics.open(disk + "/analytics.db").ok);
    const std::string name(1000, 'e');
    bool refused = false;
    // A batch holds about 50 KB of names, so 100 batches would need 5 MB, more than the disk has.
    // Flushing after each batch stops the loop at the first refusal.
    for (int batch = 0; batch < 100 && !refused; ++batch) {
        for (int i = 0; i < 50; ++i) analytics.send(name, float(i));
        analytics.commit();
        refused = !analytics.flush();
    }
    EXPECT_TRUE(refused) << "3 MB of events written to a 3 MB disk";
    EXPECT_NE(analytics.last_error().find("kept for the game's progress"), std::string::npos) << analytics.last_error();
    const uint64_t room = free_bytes();
    EXPECT_LT(room, 1u << 20);
    // Tries again with ten times a batch. The free space has to match to the byte, so a refused
    // flush may not grow the file or leave anything beside it.
    for (int i = 0; i < 500; ++i) analytics.send(name, float(i));
    analytics.commit();
    EXPECT_FALSE(analytics.flush());
    EXPECT_EQ(free_bytes(), room) << "written under a megabyte free";
    {
        // This scope ends the first store before the second one opens, so the coins checked below
        // come from the file and not from memory. The diary of 200,000 bytes makes the save a
        // sizeable one that still fits in the reserved megabyte.
        Prefs prefs;
        ASSERT_TRUE(prefs.open(disk + "/prefs.db").ok);
        prefs.set_string("diary", std::string(200'000, 'd'));
        prefs.set_int("coins", 150);
        prefs.commit();
        EXPECT_TRUE(prefs.flush()) << prefs.saving_problem();
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.open(disk + "/prefs.db").ok);
    EXPECT_EQ(prefs.get_int("coins"), 150);
    analytics.close();
    // The second store still has its file open here, and a plain unmount would fail as busy.
    // MNT_DETACH takes the mount out of the directory tree now and finishes once nothing uses it.
    umount2(disk.c_str(), MNT_DETACH);
}

TEST(Analytics, EachRunIsOneSessionAndEarlyEventsGoToSessionZero) {
    test::TempDir dir;
    const std::string path = dir.file("analytics.db");
    // The session number has to come from the file: the second round's new object gets 2 because
    // the first round's session is stored there.
    for (int64_t expected_session : {1, 2}) {
        Analytics analytics;
        ASSERT_TRUE(analytics.open(path).ok);
        EXPECT_FALSE(analytics.started());
        analytics.send("early", 1.0f);
        analytics.start();
        analytics.start();  // the menu starting again keeps the session
        EXPECT_TRUE(analytics.started());
        EXPECT_EQ(analytics.session(), expected_session);
        analytics.send("late", 2.0f);
        analytics.commit();
    }
    EXPECT_EQ(query_int(path, "SELECT COUNT(*) FROM sessions"), 2);
    // One early event from each run, both filed under session 0 because they were sent before
    // start.
    EXPECT_EQ(query_int(path, "SELECT COUNT(*) FROM events WHERE name = 'early' AND session = 0"), 2);
    EXPECT_EQ(query_int(path, "SELECT MAX(session) FROM events WHERE name = 'late'"), 2);
    EXPECT_GT(query_int(path, "SELECT MIN(time) FROM events"), 1'600'000'000);
}

TEST(Analytics, SummaryIsOrderedByNameAndIncludesUncommittedEvents) {
    test::TempDir dir;
    Analytics analytics;
    ASSERT_TRUE(analytics.open(dir.file("analytics.db")).ok);
    analytics.start();
    analytics.send("b", 1.0f);
    analytics.send("a", 5.0f);
    analytics.commit();
    // Sent after the commit, so the summary has to add this to the saved b: a count of 2 with the
    // later value, 3.
    analytics.send("b", 3.0f);
    analytics.send("c", 0.5f);

    std::vector<Analytics::EventSummary> rows = analytics.summary();
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::tuple<std::string, int, float>> expected = {{"a", 1, 5.0f}, {"b", 2, 3.0f}, {"c", 1, 0.5f}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, std::get<0>(expected[i]));
        EXPECT_EQ(rows[i].count, std::get<1>(expected[i]));
        EXPECT_EQ(rows[i].last_value, std::get<2>(expected[i]));
    }
    EXPECT_EQ(analytics.count("b"), 2);
    EXPECT_EQ(analytics.count("never"), 0);
    // An empty optional keeps a name never sent apart from one whose last value was 0.
    EXPECT_EQ(analytics.last_value("never"), std::nullopt);
}

TEST(Analytics, FailedCommitKeepsEventsPendingAndRetries) {
    test::TempDir dir;
    const std::string path = dir.file("analytics.db");
    Analytics analytics;
    ASSERT_TRUE(analytics.open(path).ok);
    analytics.start();
    analytics.send("Event_RewardAds", 1.0f);
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    analytics.commit();
    EXPECT_FALSE(analytics.flush());
    EXPECT_EQ(analytics.unsaved_events(), 2u);  // the session and its event
    EXPECT_NE(analytics.last_error(), "");
    EXPECT_EQ(analytics.count("Event_RewardAds"), 1);  // still counted while it waits
    // Closing a connection rolls back its open transaction, which frees the write lock.
    sqlite3_close(other);

    // No second commit is needed: flush itself retries what the failed attempt left waiting, and
    // success clears the error.
    EXPECT_TRUE(analytics.flush());
    EXPECT_EQ(analytics.unsaved_events(), 0u);
    EXPECT_EQ(analytics.last_error(), "");
    EXPECT_EQ(analytics.count("Event_RewardAds"), 1);
    analytics.close();
    // Read through another connection after the close: one row in each table shows that the retry
    // wrote the events once, not twice.
    EXPECT_EQ(query_int(path, "SELECT COUNT(*) FROM events"), 1);
    EXPECT_EQ(query_int(path, "SELECT COUNT(*) FROM sessions"), 1);
}

TEST(Analytics, DamagedFileIsMovedAsideAndAFreshLogStarts) {
    test::TempDir dir;
    const std::string path = dir.file("analytics.db");
    // These bytes lack the header that an SQLite file starts with. The stream is a temporary,
    // closed at the end of the statement, so they are in the file before the log opens it.
    std::ofstream(path, std::ios::binary) << std::string(3000, '\x7f');
    Analytics analytics;
    Analytics::OpenResult result = analytics.open(path);
    ASSERT_TRUE(result.ok) << result.error;
    // The damaged file is kept under a numbered name beside the old one, and the warning says
    // where; opening still succeeds.
    EXPECT_NE(result.warning.find(path + ".corrupt-1"), std::string::npos) << result.warning;
    analytics.start();
    EXPECT_EQ(analytics.session(), 1);
    EXPECT_TRUE(analytics.summary().empty());
}

TEST(FormatSummaryTable, AlignsColumnsUnderAHeader) {
    // The names differ in length and the counts in digits, so the padding shows: numbers end in
    // line with their headings, and a whole value such as 2.0 prints without decimals.
    const std::string table = format_summary_table({{"Event_LevelFail2", 2, 2.0f}, {"x", 11, 0.5f}});
    EXPECT_EQ(table,
              "event                count    last value\n"
              "Event_LevelFail2         2             2\n"
              "x                       11           0.5\n");
    // With no rows the result is a sentence instead of a header over nothing.
    EXPECT_EQ(format_summary_table({}), "no analytics events\n");
}

}  // namespace
}  // namespace wc
