// The game on a data folder it cannot fully use: it plays on, says why progress is not being saved,
// and leaves the progress already there intact; nothing is moved aside.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "RunGame.h"
#include "launch/EngineSetup.h"
#include "platform/store/Prefs.h"

namespace wc {

namespace fs = std::filesystem;

namespace {

constexpr int kNobody = 65534;
const bool kRoot = geteuid() == 0;

// A player's progress: what each test expects to find again afterwards.
void store_progress(const std::string& dir) {
    Prefs prefs;
    ASSERT_TRUE(prefs.open(dir + "/prefs.db").ok);
    prefs.set_int("coins", 1234);
    prefs.set_int("Lock", 5);
    prefs.set_string("playerName", "Ash");
    prefs.close();
}

// `coins` is the coin balance expected; the other game of a test may spend coins.
void expect_progress_intact(const std::string& dir, int coins = 1234) {
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path() << " moved aside";
    Prefs prefs;
    auto opened = prefs.open(dir + "/prefs.db");
    ASSERT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(opened.warning, "");
    EXPECT_EQ(prefs.get_int("Lock"), 5);
    EXPECT_EQ(prefs.get_string("playerName"), "Ash");
    if (coins >= 0) {
        EXPECT_EQ(prefs.get_int("coins"), coins);
    }
    EXPECT_NE(prefs.get_int("coins"), 99) << "a change that was not to be saved was saved";
}

// A scenario that checks whether the game read the progress and changes the coins, a change that
// cannot be saved.
std::string write_script(const std::string& dir, bool progress_read) {
    std::string path = dir + "/play.scn";
    std::ofstream(path) << "expect pref int Lock == " << (progress_read ? 5 : 0) << "\nexpect pref string playerName == \""
                        << (progress_read ? "Ash" : "") << "\"\npref int coins 99\nframes 30\nexpect pref int coins == 99\n";
    return path;
}

// A small file system mounted for one test (root only), unmounted afterwards.
class SmallDisk {
public:
    bool mount(const std::string& dir, const char* size) {
        dir_ = dir;
        fs::create_directories(dir);
        mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
        return mounted_;
    }
    // Writes a filler file until the disk is full.
    void fill() {
        std::FILE* f = std::fopen((dir_ + "/filler").c_str(), "wb");
        char block[4096] = {};
        while (f && std::fwrite(block, 1, sizeof block, f) == sizeof block && std::fflush(f) == 0) {}
        if (f) std::fclose(f);
    }
    ~SmallDisk() {
        if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    }

private:
    std::string dir_;
    bool mounted_ = false;
};

}  // namespace

TEST(StoreTrouble, AFolderTheGameCannotWriteKeepsItsProgress) {
    struct Case {
        const char* what;
        std::function<void(const std::string& data)> spoil;  // after the progress is stored
        bool progress_read;                                  // whether the game can read it
        const char* says;
    };
    // As root the game runs as another user, since root may read and write anything.
    const int player = kRoot ? kNobody : -1;
    const Case cases[] = {
        {"a prefs.db the player cannot read",
         [](const std::string& d) { chmod((d + "/prefs.db").c_str(), kRoot ? 0600 : 0); }, false, "cannot be read"},
        {"a prefs.db of another user, read-only to the player",
         [](const std::string& d) { chmod((d + "/prefs.db").c_str(), 0444); }, true, "readonly database"},
        {"a read-only data folder",
         [](const std::string& d) {
             fs::remove(d + "/prefs.db.lock");
             chmod((d + "/prefs.db").c_str(), 0666);
             chmod(d.c_str(), 0555);
         },
         true, "progress is not being saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        const std::string dir = temp.make("wildclan-store");
        chmod(dir.c_str(), 0755);  // the player may reach what is inside
        const std::string data = dir + "/data";
        fs::create_directories(data);
        store_progress(data);
        std::string script = write_script(dir, c.progress_read);
        c.spoil(data);
        test::GameRun run = test::run_game({"--scenario", script, "--data-dir", data}, player);
        chmod(data.c_str(), 0755);
        chmod((data + "/prefs.db").c_str(), 0644);
        EXPECT_EQ(run.exit_code, 0) << run.output;
        EXPECT_NE(run.output.find("progress is not being saved"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        expect_progress_intact(data);
    }
}

TEST(StoreTrouble, AFullDiskKeepsTheProgressAndPlaysOn) {
    if (!kRoot) GTEST_SKIP() << "needs root to mount a small tmpfs";
    TempDir temp;
    const std::string data = temp.make("wildclan-store") + "/data";
    SmallDisk disk;
    if (!disk.mount(data, "256k")) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    store_progress(data);
    disk.fill();
    std::string script = write_script(fs::path(data).parent_path().string(), true);
    test::GameRun run = test::run_game({"--scenario", script, "--data-dir", data});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("progress is not being saved"), std::string::npos) << run.output;
    fs::remove(data + "/filler");
    expect_progress_intact(data);
}

TEST(StoreTrouble, AWholeAutoplayFitsOnAOneMegabyteDisk) {
    if (!kRoot) GTEST_SKIP() << "needs root to mount a small tmpfs";
    TempDir temp;
    const std::string data = temp.make("wildclan-store") + "/data";
    SmallDisk disk;
    if (!disk.mount(data, "1m")) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    test::GameRun run = test::run_game({"--headless", "--autoplay", "--data-dir", data});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output.find("not being saved"), std::string::npos) << run.output;
    Prefs prefs;
    ASSERT_TRUE(prefs.open(data + "/prefs.db").ok);
    EXPECT_EQ(prefs.get_int("Lock"), 9);
}

// On a disk of 256 KB, always under the megabyte the game's caches leave free, the navigation cache
// and the analytics give way to the store: run after run every mission cleared and every coin is
// saved, and no cache file is left.
TEST(StoreTrouble, ATinyDiskKeepsSavingTheProgressRunAfterRun) {
    if (!kRoot) GTEST_SKIP() << "needs root to mount a small tmpfs";
    TempDir temp;
    const std::string data = temp.make("wildclan-store") + "/data";
    SmallDisk disk;
    if (!disk.mount(data, "256k")) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    int32_t first_coins = 0;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        test::GameRun game = test::run_game({"--headless", "--autoplay", "--data-dir", data});
        EXPECT_EQ(game.exit_code, 0) << game.output;
        EXPECT_EQ(game.output.find("not being saved"), std::string::npos) << game.output;
        Prefs prefs;
        ASSERT_TRUE(prefs.open(data + "/prefs.db").ok);
        EXPECT_EQ(prefs.get_int("Lock"), 9);
        first_coins = run == 1 ? prefs.get_int("coins") : first_coins;
        EXPECT_GT(first_coins, 0);
        EXPECT_EQ(prefs.get_int("coins"), run * first_coins) << "the second run earns what the first did";
    }
    EXPECT_TRUE(fs::is_empty(data + "/navmesh")) << "a cache file on a disk with no room for one";
}

// What a soak run printed its memory grew by once warmed up, in percent.
double soak_growth(const test::GameRun& run) {
    const std::string mark = "once warmed up (";
    const size_t at = run.output.find(mark);
    return at == std::string::npos ? 1e9 : std::stod(run.output.substr(at + mark.size()));
}

// An hour of random play on a full disk holds its memory as flat as on a disk that saves, and ends
// well: the navigation mesh that could not be cached was baked again at every scene load (+9 to +10 %
// against +1.5 to +2 %). An hour, as the soak runs: in a shorter run the soak's warm-up ends before
// every scene has been first used, and either run grew anything from +4 to +10 %.
TEST(StoreTrouble, AnHourOnAFullDiskKeepsMemoryAsFlatAsOnADiskThatSaves) {
    if (!kRoot) GTEST_SKIP() << "needs root to mount a small tmpfs";
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator holds freed memory back: its growth says nothing of the game's";
#endif
    TempDir temp;
    const std::string dir = temp.make("wildclan-soak");
    SmallDisk disk;
    if (!disk.mount(dir + "/full", "256k")) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    disk.fill();
    auto soak = [](const std::string& data) {
        return test::run_game({"--headless", "--monkey", "--seconds", "3600", "--data-dir", data});
    };
    auto on_full_disk = std::async(std::launch::async, soak, dir + "/full/data");
    const test::GameRun saving = soak(dir + "/data");
    const test::GameRun full = on_full_disk.get();
    EXPECT_EQ(saving.exit_code, 0) << saving.output;
    EXPECT_EQ(full.exit_code, 0) << full.output;
    EXPECT_NE(full.output.find("progress is not being saved"), std::string::npos) << full.output;
    EXPECT_LE(soak_growth(full), soak_growth(saving) + 3.0) << full.output << "\n" << saving.output;
}

// A second game on the folder of a running one plays without saving; the first saves on.
TEST(StoreTrouble, TwoGamesOnOneFolderDoNotOverwriteEachOther) {
    TempDir temp;
    const std::string dir = temp.make("wildclan-store");
    const std::string data = dir + "/data";
    fs::create_directories(data);
    store_progress(data);

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t first = fork();
    if (first == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execl(WC_GAME_BINARY, WC_GAME_BINARY, "--headless", "--monkey-journal", "--scene", "Play", "--seconds", "100000",
              "--content-dir", WC_CONTENT_DIR, "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* journal = fdopen(out[0], "r");
    auto next_saved_frame = [&] {
        long long frame = -1;
        char line[128];
        while (frame < 0 && std::fgets(line, sizeof line, journal)) std::sscanf(line, "committed %lld", &frame);
        return frame;
    };
    long long before = next_saved_frame();
    ASSERT_GT(before, 0);

    test::GameRun second = test::run_game({"--scenario", write_script(dir, true), "--data-dir", data});
    long long after = next_saved_frame();
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    std::fclose(journal);

    EXPECT_EQ(second.exit_code, 0) << second.output;
    EXPECT_NE(second.output.find("another game is running on"), std::string::npos) << second.output;
    EXPECT_GT(after, before) << "the first game stopped saving";
    expect_progress_intact(data, -1);
}

}  // namespace wc
