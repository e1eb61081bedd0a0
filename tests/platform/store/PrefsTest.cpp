/*
 * Checks the key-value store's contract through its public calls: typed reads and their defaults,
 * when changes reach the SQLite file, and what opening does with a damaged, foreign, busy,
 * replaced or deleted file. The usual path is to open, set values in memory, commit them, flush to
 * learn whether they reached the disk, then reopen and read them back. Awkward file states are
 * made from outside, by raw bytes or a second SQLite connection, so the store never prepares the
 * state it is judged on. Edits from outside come before the store opens, or after a flush or
 * close, so that no write still under way can blur the result.
 */
#include "platform/store/Prefs.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace wc {
namespace {

// Binary mode keeps the bytes exact, which the before-and-after comparisons need. A file that is
// absent reads as an empty string, so such a comparison fails instead of throwing.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so a
// following open of the path sees all the bytes.
void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A second connection to the same file, as another process would have.
class RawConnection {
public:
    // sqlite3_open creates the file when there is none, which the tests that prepare a database
    // before the store's first open rely on. A failed open is not reported here; it shows as a
    // false exec.
    explicit RawConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    // Closing rolls back a transaction still open and drops its lock. A temporary RawConnection
    // therefore lets go of the file at the end of its statement.
    ~RawConnection() { sqlite3_close(db_); }
    // Runs every statement of a semicolon-separated string on this one connection, stopping at the
    // first that fails. Rows that come back are dropped, so a query's result has to be stored in a
    // table to be seen.
    bool exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* db_ = nullptr;
};

// Reading must leave no trace: after the three reads the key still does not exist and nothing
// waits to be committed.
TEST(Prefs, AbsentKeysReadAsDefaults) {
    test::TempDir dir;
    Prefs prefs;
    ASSERT_TRUE(prefs.open(dir.file("prefs.db")).ok);
    EXPECT_EQ(prefs.get_int("coins"), 0);
    EXPECT_EQ(prefs.get_float("sound"), 0.0f);
    EXPECT_EQ(prefs.get_string("playerName"), "");
    EXPECT_FALSE(prefs.has_key("coins"));
    EXPECT_EQ(prefs.pending_changes(), 0u);
}

TEST(Prefs, AFreshStoresFloatDefaultGivesWayToAStoredValueAndIsNeverWritten) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.open(path).ok);
        prefs.set_float_default("sound", 0.7f);
        prefs.set_float_default("music", 0.5f);
        EXPECT_EQ(prefs.get_float("sound"), 0.7f);
        EXPECT_FALSE(prefs.has_key("sound"));
        EXPECT_EQ(prefs.pending_changes(), 0u);
        // Zero is the telling value: a store that took 0 for "not set" would give back the default
        // 0.5 after the reopen.
        prefs.set_float("music", 0.0f);  // the player turned the music off
        prefs.commit();
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.open(path).ok);
    // Asked before the defaults are declared again, so it shows that the first store's close wrote
    // no row for a mere default.
    EXPECT_FALSE(prefs.has_key("sound"));
    prefs.set_float_default("sound", 0.7f);
    prefs.set_float_default("music", 0.5f);
    EXPECT_EQ(prefs.get_float("music"), 0.0f);
    EXPECT_EQ(prefs.get_float("sound"), 0.7f);
    // The default 0.7 answers float reads only; an int read of the same key still gets 0.
    EXPECT_EQ(prefs.get_int("sound"), 0);
}

TEST(Prefs, AKeyHoldsOneKindAndOtherKindsReadAsDefaults) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.open(path).ok);
        prefs.set_int("count", 5);
        prefs.set_float("count_f", 2.5f);
        // Two kinds are set under one key before the commit. The later one replaces the earlier,
        // so after the reopen the string is there and the int reads as 0.
        prefs.set_int("changes", 7);
        prefs.set_string("changes", "seven");
        prefs.commit();
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.open(path).ok);
    EXPECT_EQ(prefs.get_int("count"), 5);
    // No conversion between kinds: the stored int 5 reads as 0.0 and not as 5.0, and the stored
    // 2.5 does not read as the int 2.
    EXPECT_EQ(prefs.get_float("count"), 0.0f);
    EXPECT_EQ(prefs.get_string("count"), "");
    EXPECT_EQ(prefs.get_float("count_f"), 2.5f);
    EXPECT_EQ(prefs.get_int("count_f"), 0);
    EXPECT_EQ(prefs.get_string("changes"), "seven");
    EXPECT_EQ(prefs.get_int("changes"), 0);
}

// A declared key reads its fallback while the store holds no value of its kind; a content default
// for a float comes before it, and a stored value before both. A numbered key is its stem and the
// number, and writes the same row a name would.
TEST(Prefs, DeclaredKeysReadTheirFallbackUntilAValueOfTheirKindIsStored) {
    Prefs prefs;
    ASSERT_TRUE(prefs.open(":memory:").ok);
    constexpr IntKey lives{"lives", 3};
    constexpr FloatKey volume{"volume", 0.5f};
    constexpr FloatKey music{"music", 0.5f};
    constexpr StringKey name{"name", "Lion"};
    // The stem is "clear" and the fallback 7 holds for each number, so cleared[12] is the key
    // "clear12" and reads 7 until something is stored.
    constexpr NumberedIntKeys cleared{"clear", 7};
    prefs.set_float_default("music", 0.8f);
    EXPECT_EQ(prefs.get(lives), 3);
    EXPECT_EQ(prefs.count(lives), 3);
    EXPECT_EQ(prefs.get(volume), 0.5f);
    // The declared fallback is 0.5, but the content default of 0.8 set above comes before it.
    EXPECT_EQ(prefs.get(music), 0.8f);
    EXPECT_EQ(prefs.get(name), "Lion");
    EXPECT_EQ(prefs.get(cleared[12]), 7);

    prefs.set_string("lives", "three");  // another kind
    prefs.set_float("volume", 0.25f);
    prefs.set(music, 0.1f);
    prefs.set(name, "Wolf");
    // Adding starts from the fallback when nothing is stored: 7 + 1 gives 8, and 8 becomes the
    // stored value of "clear12".
    EXPECT_EQ(prefs.add(cleared[12], 1), 8);
    // The string stored under "lives" is no int, so the int key still gives its fallback 3.
    EXPECT_EQ(prefs.get(lives), 3);
    EXPECT_EQ(prefs.get(volume), 0.25f);
    EXPECT_EQ(prefs.get_float("music"), 0.1f);
    EXPECT_EQ(prefs.get_string("name"), "Wolf");
    EXPECT_EQ(prefs.get_int("clear12"), 8);

    prefs.set_int("lives", -2);  // a count never reads negative
    EXPECT_EQ(prefs.get(lives), -2);
    EXPECT_EQ(prefs.count(lives), 0);
}

TEST(Prefs, ValuesSurviveCloseAndReopenExactly) {
    using Value = std::variant<int32_t, float, std::string>;
    // Values at the edges of what a row must carry: both ends of the int range, text with quotes,
    // non-ASCII bytes and a zero byte. The length 3 is needed for the zero byte, or the string
    // would end at "a". The UTF-8 literal is split because a following "e" would be read as part
    // of the hex escape.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"int_min", std::numeric_limits<int32_t>::min()},
        {"int_max", std::numeric_limits<int32_t>::max()},
        {"negative_power", int32_t{-2}},
        {"tenth", 0.1f},
        {"tiny", 1e-30f},
        {"health", 99.99f},
        {"empty", std::string()},
        {"quote", std::string("O'Neil\"; DROP TABLE prefs; --")},
        {"utf8", std::string("Gr\xc3\xbc\xc3\x9f"
                             "e")},
        {"nul_inside", std::string("a\0b", 3)},
        {"key with 'quote'", int32_t{3}},
    };
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.open(path).ok);
        for (const auto& [key, value] : cases) {
            // The variant's kind picks the setter, and the same chain below picks the matching
            // getter, so each value is read back as the kind it was written.
            if (const int32_t* i = std::get_if<int32_t>(&value)) prefs.set_int(key, *i);
            else if (const float* f = std::get_if<float>(&value)) prefs.set_float(key, *f);
            else prefs.set_string(key, std::get<std::string>(value));
        }
        prefs.commit();
        EXPECT_EQ(prefs.last_error(), "");
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.open(path).ok);
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(prefs.has_key(key));
        // Floats are compared exactly, without a tolerance: SQLite keeps reals as doubles, and a
        // double holds every float without rounding.
        if (const int32_t* i = std::get_if<int32_t>(&value)) EXPECT_EQ(prefs.get_int(key), *i);
        else if (const float* f = std::get_if<float>(&value)) EXPECT_EQ(prefs.get_float(key), *f);
        else EXPECT_EQ(prefs.get_string(key), std::get<std::string>(value));
    }
}

TEST(Prefs, CloseCommitsWhatIsPending) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.open(path).ok);
        // No commit follows. The destructor at the end of this scope has to save the value.
        prefs.set_int("Lock", 3);
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.open(path).ok);
    EXPECT_EQ(prefs.get_int("Lock"), 3);
}

TEST(Prefs, CommitWritesOnlyChangedKeys) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    Prefs prefs;
    ASSERT_TRUE(prefs.open(path).ok);
    prefs.set_int("coins", 150);
    prefs.set_float("sound", 0.5f);
    EXPECT_EQ(prefs.pending_changes(), 2u);
    prefs.commit();
    EXPECT_EQ(prefs.pending_changes(), 0u);
    ASSERT_TRUE(prefs.flush());  // on disk before the edit from outside

    // Rewriting the same value (the menu writes "sound" every frame) is no change.
    prefs.set_float("sound", 0.5f);
    EXPECT_EQ(prefs.pending_changes(), 0u);

    // If commit rewrote unchanged keys it would overwrite this edit from outside.
    ASSERT_TRUE(RawConnection(path).exec("UPDATE prefs SET value = 999 WHERE key = 'coins'"));
    // Now the file says 999 for "coins" while this store still has 150 in memory. Only "sound"
    // differs from what was last committed, so it is the one pending change.
    prefs.set_float("sound", 0.75f);
    EXPECT_EQ(prefs.pending_changes(), 1u);
    prefs.commit();
    prefs.close();

    ASSERT_TRUE(prefs.open(path).ok);
    // The reopen reads the file afresh. A 150 here would mean that the commit or the close had
    // written the unchanged key again.
    EXPECT_EQ(prefs.get_int("coins"), 999);
    EXPECT_EQ(prefs.get_float("sound"), 0.75f);
}

// What the player is shown as earned is on disk when the commit returns, read by another connection.
TEST(Prefs, ACommitAskedToWaitIsOnDiskWhenItReturns) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    Prefs prefs;
    ASSERT_TRUE(prefs.open(path).ok);
    for (int32_t coins : {150, 300, 450}) {
        prefs.set_int("coins", coins);
        // Asked for in each round, before the commit it is meant for. There is no flush in this
        // test, since a flush would hide a commit that returned too early.
        prefs.wait_at_next_commit();
        // The returned number is this commit's step, and saved_through gives the newest step
        // written. At least `step` therefore means that this commit is on disk.
        const uint64_t step = prefs.commit();
        EXPECT_GE(prefs.saved_through(), step);
        Prefs reader;  // reads only: this one holds the file
        ASSERT_TRUE(reader.open(path).ok);
        EXPECT_EQ(reader.get_int("coins"), coins);
    }
}

// Coins and counters stop at the ends of their range instead of wrapping; a negative one reads as 0.
TEST(Prefs, CountsStayWithinZeroAndTheLargestInt) {
    // Worked through: top - 100 plus 150 would be 50 past the largest int, so it stops at top. 100
    // minus 200 would be -100, so it stops at 0. A stored -2147482039 counts as 0 before the
    // addition, which gives 150. The sum at top minus 200 stays in range and must not warn.
    const int32_t top = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t stored;
        int64_t added;
        int32_t count;
        const char* warning;  // part of the one warning, or none
    } cases[] = {
        {100, 150, 250, nullptr},
        {top - 100, 150, top, "stays at 2147483647: adding 150"},
        {top, 150, top, "stays at 2147483647"},
        {top, -200, top - 200, nullptr},
        {-2147482039, 150, 150, "holds -2147482039, and a count is never negative; it reads as 0"},
        {100, -200, 0, "stays at 0: adding -200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.added));
        Prefs prefs;
        ASSERT_TRUE(prefs.open(":memory:").ok);
        prefs.set_int("coins", c.stored);
        EXPECT_EQ(prefs.get_count("coins"), std::max(c.stored, 0));
        EXPECT_EQ(prefs.add_count("coins", c.added), c.count);
        // The limited result is also what is stored, so a negative value is replaced by a proper
        // count once something is added.
        EXPECT_EQ(prefs.get_int("coins"), c.count);
        // Both get_count and add_count meet the negative value, yet the case expects a single
        // warning.
        std::vector<std::string> warnings = prefs.take_warnings();
        if (!c.warning) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("\"coins\""), std::string::npos) << warnings[0];
        }
    }
}

TEST(Prefs, FailedCommitKeepsChangesPendingAndRetries) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    Prefs prefs;
    ASSERT_TRUE(prefs.open(path).ok);
    {
        RawConnection other(path);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so
        // the store cannot write while this connection lives.
        ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
        prefs.set_int("coins", 150);
        prefs.commit();
        // The commit itself does not tell that the write failed; flush does. The change must still
        // count as unsaved, and the value must still read as 150 from memory.
        EXPECT_FALSE(prefs.flush());
        EXPECT_EQ(prefs.unsaved_changes(), 1u);
        EXPECT_NE(prefs.last_error().find("prefs.db"), std::string::npos) << prefs.last_error();
        EXPECT_EQ(prefs.get_int("coins"), 150);
    }
    // The other connection closed with its scope and freed the lock. Flush alone must write the
    // kept change, without a new set or commit, and clear the error.
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(prefs.unsaved_changes(), 0u);
    EXPECT_EQ(prefs.last_error(), "");
    prefs.close();
    ASSERT_TRUE(prefs.open(path).ok);
    EXPECT_EQ(prefs.get_int("coins"), 150);
}

TEST(Prefs, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    auto garbage = [](const std::string& path) { write_file(path, std::string(4096, '\x5a') + "not a database"); };
    // A real database whose first 16 bytes, SQLite's signature, are wiped while the pages stay
    // whole. The size check makes sure there is more than the 100-byte header to begin with.
    auto zeroed_header = [](const std::string& path) {
        ASSERT_TRUE(RawConnection(path).exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT, value)"));
        std::string bytes = read_file(path);
        ASSERT_GT(bytes.size(), 100u);
        bytes.replace(0, 16, std::string(16, '\0'));
        write_file(path, bytes);
    };
    // The lambdas capture nothing, so they convert to plain function pointers and fit in one
    // table.
    const std::vector<std::pair<const char*, void (*)(const std::string&)>> damages = {
        {"garbage bytes", garbage},
        {"overwritten header", zeroed_header},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        test::TempDir dir;
        const std::string path = dir.file("prefs.db");
        damage(path);
        // Taken before the open, which moves the file; the copy set aside must hold these same
        // bytes.
        const std::string original = read_file(path);

        Prefs prefs;
        Prefs::OpenResult result = prefs.open(path);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_NE(result.warning.find(path), std::string::npos) << result.warning;
        EXPECT_NE(result.warning.find(path + ".corrupt-1"), std::string::npos) << result.warning;
        EXPECT_EQ(read_file(path + ".corrupt-1"), original);
        EXPECT_FALSE(prefs.has_key("name"));

        prefs.set_int("coins", 10);
        prefs.close();
        // The second open finds the fresh store from the first: no warning this time, and the
        // coins saved at the close are there.
        result = prefs.open(path);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.warning, "");
        EXPECT_EQ(prefs.get_int("coins"), 10);
    }
}

// A sound database of other tables under the store's name is another program's: kept as it is.
TEST(Prefs, ADatabaseOfAnotherProgramIsLeftAloneAndNothingIsSaved) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    // The table has the store's own table name but other columns, so the name alone must not make
    // the file count as the store's.
    ASSERT_TRUE(
        RawConnection(path).exec("CREATE TABLE prefs (name TEXT, amount INTEGER); INSERT INTO prefs VALUES ('a', 1)"));
    const std::string original = read_file(path);

    Prefs prefs;
    Prefs::OpenResult result = prefs.open(path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.foreign);
    EXPECT_NE(result.error.find("is a database of another program"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("progress is not saved"), std::string::npos) << result.error;
    EXPECT_EQ(result.warning, "");
    // Set, commit, flush and close are all tried, since each could be the one that writes. The
    // file must equal the bytes read before the open.
    prefs.set_int("coins", 10);
    prefs.commit();
    EXPECT_FALSE(prefs.flush());
    prefs.close();
    EXPECT_EQ(read_file(path), original);
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
}

// A row of a kind the game does not know is moved to a table of its own; the rest is kept.
TEST(Prefs, ARowTheGameCannotReadIsSetAsideAndTheRestIsKept) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.open(path).ok);
        prefs.set_int("Lock", 9);
        prefs.set_int("coins", 1410);
    }
    ASSERT_TRUE(
        RawConnection(path).exec("PRAGMA ignore_check_constraints=ON; INSERT INTO prefs VALUES ('Healthh', 'double', 1.5)"));
    {
        Prefs prefs;
        Prefs::OpenResult result = prefs.open(path);
        ASSERT_TRUE(result.ok) << result.error;
        // The warning is for trouble with a whole file. A single bad row is reported in `unusable`
        // instead.
        EXPECT_EQ(result.warning, "");
        EXPECT_EQ(prefs.get_int("Lock"), 9);
        EXPECT_EQ(prefs.get_int("coins"), 1410);
        EXPECT_EQ(prefs.get_float("Healthh"), 0.0f);
        ASSERT_EQ(result.unusable.size(), 1u);
        EXPECT_NE(result.unusable[0].find("\"Healthh\""), std::string::npos) << result.unusable[0];
        EXPECT_NE(result.unusable[0].find("kept aside in table prefs_set_aside"), std::string::npos) << result.unusable[0];
    }
    Prefs prefs;
    Prefs::OpenResult again = prefs.open(path);
    ASSERT_TRUE(again.ok) << again.error;
    // The first open moved the row out of the main table, so the next one has nothing to report
    // again.
    EXPECT_TRUE(again.unusable.empty());
    EXPECT_EQ(prefs.get_int("coins"), 1410);
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
    prefs.close();
    // RawConnection returns no query results, so the number of rows set aside is stored as an
    // ordinary int and read through the store. It must be 1: the row is kept with its kind
    // 'double', neither lost nor doubled by the second open.
    ASSERT_TRUE(RawConnection(path).exec(
        "INSERT INTO prefs VALUES ('kept', 'int', (SELECT COUNT(*) FROM prefs_set_aside WHERE kind = 'double'))"));
    ASSERT_TRUE(prefs.open(path).ok);
    EXPECT_EQ(prefs.get_int("kept"), 1);
}

// The store deleted while the game runs: the game notices, says so, and writes everything into a new file.
TEST(Prefs, AStoreDeletedUnderTheGameIsWrittenWholeIntoANewFile) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    Prefs prefs;
    ASSERT_TRUE(prefs.open(path).ok);
    prefs.set_int("Lock", 9);
    prefs.set_int("coins", 1410);
    // The comma drops the commit's step number and makes flush the condition. Both values are on
    // disk before the file goes.
    ASSERT_TRUE((prefs.commit(), prefs.flush()));
    // On Linux an open file lives on without its name, so writes to the old handle would still
    // succeed and be lost at exit. The store has to notice that the path is gone.
    ASSERT_TRUE(std::filesystem::remove(path));

    prefs.set_int("coins", 1560);
    prefs.commit();
    EXPECT_TRUE(prefs.flush()) << prefs.saving_problem();
    std::vector<std::string> warnings = prefs.take_warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path + " was deleted while the game ran"), std::string::npos) << warnings[0];
    prefs.close();

    ASSERT_TRUE(prefs.open(path).ok);
    // Only "coins" changed after the deletion. "Lock" is in the new file only if the store writes
    // all its values and not just the pending ones.
    EXPECT_EQ(prefs.get_int("Lock"), 9);
    EXPECT_EQ(prefs.get_int("coins"), 1560);
}

// A file moved over the store while the game runs (here a hard link to a file that is not the game's)
// is never written, then or at the next start.
TEST(Prefs, AFileMovedOverTheStoreIsNeverWritten) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    const std::string victim = dir.file("victim");
    const std::string bytes(1294, 'v');
    write_file(victim, bytes);
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.open(path).ok);
        prefs.set_int("coins", 1410);
        ASSERT_TRUE((prefs.commit(), prefs.flush()));
        // The link shares its content with `victim`, so any write through the path would show in
        // the victim's bytes. It is made under another name and renamed because a hard link cannot
        // be created over an existing file.
        std::filesystem::create_hard_link(victim, dir.file("link"));
        std::filesystem::rename(dir.file("link"), path);

        // Two rounds, so that the refusal is seen to last beyond the first failed write.
        for (int coins : {1560, 1570}) {
            prefs.set_int("coins", coins);
            prefs.commit();
            EXPECT_FALSE(prefs.flush());
        }
        EXPECT_NE(prefs.saving_problem().find(path + " was replaced by another file while the game ran"), std::string::npos)
            << prefs.saving_problem();
        EXPECT_EQ(prefs.get_int("coins"), 1570);
    }
    // Read after the scope has ended, so the save attempt of the destructor is covered too.
    EXPECT_EQ(read_file(victim), bytes);
    Prefs next;
    next.open(path);
    next.close();
    EXPECT_EQ(read_file(victim), bytes);
}

// A run killed with its journal beside the store, and another file moved to the path before the
// next start: the journal is moved aside, never replayed into that file.
TEST(Prefs, AJournalLeftForAnotherFileIsMovedAsideNotReplayed) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    const std::string victim = dir.file("victim");
    const std::string bytes(1294, 'v');
    write_file(victim, bytes);
    pid_t child = fork();
    if (child == 0) {
        Prefs prefs;
        prefs.open(path);
        prefs.set_int("coins", 1410);
        prefs.commit();
        // _exit runs no destructors, so SQLite never gets the clean close that would fold the
        // journal into the database and remove it. The exit code tells the parent that the commit
        // was written.
        _exit(prefs.flush() ? 0 : 1);  // as a kill would: the journal stays beside the file
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // With an empty journal there would be nothing to replay, and the test would pass without
    // proving anything.
    ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
    std::filesystem::create_hard_link(victim, dir.file("link"));
    // The path now names the victim's content, while the journal beside it still belongs to the
    // file that was replaced.
    std::filesystem::rename(dir.file("link"), path);

    Prefs prefs;
    Prefs::OpenResult result = prefs.open(path);
    EXPECT_NE(result.warning.find(path + "-wal was written for another file"), std::string::npos) << result.warning;
    EXPECT_TRUE(std::filesystem::exists(path + "-wal.not-ours-1"));
    prefs.close();
    EXPECT_EQ(read_file(victim), bytes);
}

TEST(Prefs, SecondDamagedFileDoesNotOverwriteTheFirst) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    Prefs prefs;
    write_file(path, std::string(2048, 'A'));
    ASSERT_TRUE(prefs.open(path).ok);
    prefs.close();
    // Other bytes than the first time, so the two files set aside can be told apart: 'A' must stay
    // in .corrupt-1 and 'B' go to .corrupt-2.
    write_file(path, std::string(2048, 'B'));
    Prefs::OpenResult result = prefs.open(path);
    ASSERT_TRUE(result.ok);
    EXPECT_NE(result.warning.find(path + ".corrupt-2"), std::string::npos) << result.warning;
    EXPECT_EQ(read_file(path + ".corrupt-1"), std::string(2048, 'A'));
    EXPECT_EQ(read_file(path + ".corrupt-2"), std::string(2048, 'B'));
}

TEST(Prefs, MissingDirectoryIsAnErrorNamingThePath) {
    test::TempDir dir;
    const std::string path = dir.file("no_such_dir/prefs.db");
    Prefs prefs;
    Prefs::OpenResult result = prefs.open(path);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
    // The game still runs on the values in memory.
    prefs.set_int("coins", 5);
    EXPECT_EQ(prefs.get_int("coins"), 5);
}

TEST(Prefs, InMemoryStoreKeepsValuesUntilClosed) {
    Prefs prefs;
    ASSERT_TRUE(prefs.open(":memory:").ok);
    prefs.set_string("playerName", "Rowan");
    prefs.commit();
    EXPECT_EQ(prefs.last_error(), "");
    EXPECT_EQ(prefs.get_string("playerName"), "Rowan");
    // Closing drops the database and must also empty the values the object holds, or the same
    // object would still know the name after the next open.
    prefs.close();
    ASSERT_TRUE(prefs.open(":memory:").ok);
    EXPECT_FALSE(prefs.has_key("playerName"));
}

TEST(Prefs, UnusableStoredValuesReadAsDefaultsWithOneWarningEach) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.open(path).ok);
        prefs.set_int("Lock", 4);
    }
    // Each row has a known kind but a value that kind cannot hold: 9e999 overflows to infinity,
    // 1e300 is past a float's limit of about 3.4e38, 3000000000 is past 2147483647, and the last
    // two hold text for an int and a blob for a string.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Healthh", "'float', 9e999"},    // infinity
        {"Water_bar", "'float', 1e300"},  // finite, but no float holds it
        {"coins", "'int', 3000000000"},   // past the top of a 32-bit int
        {"Fail3", "'int', 'three'"},     {"playerName", "'string', x'00ff'"},
    };
    for (const auto& [key, row] : rows)
        ASSERT_TRUE(RawConnection(path).exec("INSERT INTO prefs VALUES ('" + key + "', " + row + ")")) << key;

    Prefs prefs;
    Prefs::OpenResult result = prefs.open(path);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.warning, "");  // nothing is moved aside for a few bad values
    ASSERT_EQ(result.unusable.size(), rows.size());
    // The messages are expected in the order in which the rows were inserted.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_NE(result.unusable[i].find("\"" + rows[i].first + "\""), std::string::npos) << result.unusable[i];
    EXPECT_EQ(prefs.get_float("Healthh"), 0.0f);
    EXPECT_EQ(prefs.get_float("Water_bar"), 0.0f);
    EXPECT_EQ(prefs.get_int("coins"), 0);
    EXPECT_EQ(prefs.get_int("Fail3"), 0);
    EXPECT_EQ(prefs.get_string("playerName"), "");
    EXPECT_EQ(prefs.get_int("Lock"), 4);

    // A value that became unusable in play warns once, however often it is read.
    prefs.set_float("Points", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(prefs.get_float("Points"), 0.0f);
    EXPECT_EQ(prefs.get_float("Points"), 0.0f);
    // Two reads, one warning. As warnings are first taken here, the count of 1 also shows that the
    // rows found at opening are not reported a second time this way.
    EXPECT_EQ(prefs.take_warnings().size(), 1u);
}

// A second game on the same folder reads the progress, saves nothing, and the first saves on.
TEST(Prefs, ASecondStoreOnTheSameFileReadsButNeverWrites) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    Prefs first;
    ASSERT_TRUE(first.open(path).ok);
    first.set_int("coins", 500);
    ASSERT_TRUE((first.commit(), first.flush()));

    Prefs second;
    Prefs::OpenResult result = second.open(path);
    // Opening succeeds for reading, so `ok` is true, and `error` still carries the reason why
    // nothing will be saved.
    EXPECT_TRUE(result.ok && result.read_only) << result.error;
    EXPECT_NE(result.error.find("another game is running on " + std::filesystem::path(path).parent_path().string()),
              std::string::npos)
        << result.error;
    EXPECT_EQ(second.get_int("coins"), 500);
    second.set_int("coins", 7);
    second.commit();
    EXPECT_FALSE(second.flush());
    EXPECT_NE(second.saving_problem().find("plays without saving"), std::string::npos) << second.saving_problem();

    first.set_int("Lock", 3);
    first.commit();
    EXPECT_TRUE(first.flush());
    // The second store closes with its unsaved 7 while the first is still open. Its close must not
    // write either, so the reopened file has to show 500.
    second.close();
    first.close();
    ASSERT_TRUE(first.open(path).ok);
    EXPECT_EQ(first.get_int("coins"), 500);
    EXPECT_EQ(first.get_int("Lock"), 3);
}

// A full disk: the game plays on, and once there is room again everything played meanwhile is saved,
// also when the disk was already full at the first start, before the store could be made.
TEST(Prefs, SavingResumesWhenTheDiskHasRoomAgain) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
    for (const bool stored_before : {true, false}) {
        SCOPED_TRACE(stored_before ? "a store saved before the disk filled" : "a disk full at the first start");
        test::TempDir dir;
        const std::string mount_point = dir.file("disk");
        std::filesystem::create_directories(mount_point);
        if (mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=512k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        const std::string path = mount_point + "/prefs.db";
        // Writes blocks until one fails. The flush after each block brings the error out at once,
        // where buffered data would hide it until later.
        auto fill_disk = [&] {
            std::FILE* filler = std::fopen((mount_point + "/filler").c_str(), "wb");
            char block[4096] = {};
            while (filler && std::fwrite(block, 1, sizeof block, filler) == sizeof block && std::fflush(filler) == 0) {}
            std::fclose(filler);
        };
        {
            Prefs prefs;
            if (stored_before) {
                ASSERT_TRUE(prefs.open(path).ok);
                prefs.set_int("Lock", 5);
                prefs.commit();
                ASSERT_TRUE(prefs.flush());
                fill_disk();
            } else {
                fill_disk();
                const Prefs::OpenResult opened = prefs.open(path);
                EXPECT_FALSE(opened.ok);
                EXPECT_NE(opened.error.find("full"), std::string::npos) << opened.error;
                // Set while no store file could be made, so the value exists only in memory until
                // there is room.
                prefs.set_int("Lock", 5);
            }

            const std::string diary(100'000, 'd');  // more than the free pages the log may still hold
            // Fifty commits of about 100 KB each come to some 5 MB against a disk of 512 KB. What
            // has to fit in the end is the newest value of each key, not every step.
            for (int32_t coins = 1; coins <= 50; ++coins) {
                prefs.set_int("coins", coins);
                prefs.set_string("diary", diary + std::to_string(coins));
                prefs.commit();
            }
            EXPECT_FALSE(prefs.flush());
            EXPECT_NE(prefs.saving_problem().find("full"), std::string::npos) << prefs.saving_problem();
            EXPECT_EQ(prefs.get_int("coins"), 50);

            std::filesystem::remove(mount_point + "/filler");
            // Flush alone must try again, with no new commit. In the case of the disk full at the
            // start it must also create the store that the open could not.
            EXPECT_TRUE(prefs.flush());
            EXPECT_EQ(prefs.saving_problem(), "");
        }
        Prefs prefs;
        ASSERT_TRUE(prefs.open(path).ok);
        EXPECT_EQ(prefs.get_int("Lock"), 5);
        EXPECT_EQ(prefs.get_int("coins"), 50);
        EXPECT_EQ(prefs.get_string("diary"), std::string(100'000, 'd') + "50");
        prefs.close();
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
        // The store is closed by now. The mount has to go before the TempDir is destroyed at the
        // end of the round, since a mount point in use cannot be removed.
        umount2(mount_point.c_str(), MNT_DETACH);
    }
}

}  // namespace
}  // namespace wc
