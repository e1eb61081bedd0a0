// The game killed with SIGKILL at random moments of play keeps every frame it finished.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "drivers/Monkey.h"
#include "launch/EngineSetup.h"
#include "platform/store/Prefs.h"

namespace wc {

namespace {

// Starts the game under the monkey with its journal, kills it after `lines` committed frames and
// returns the last frame it reported as committed.
long long play_and_kill(const std::string& data_dir, int lines, unsigned pause_us, uint64_t seed) {
    int out[2];
    if (pipe(out) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(out[0]);
        std::string seed_text = std::to_string(seed);
        execl(WC_GAME_BINARY, WC_GAME_BINARY, "--headless", "--monkey-journal", "--scene", "Play", "--seconds", "100000",
              "--seed", seed_text.c_str(), "--content-dir", WC_CONTENT_DIR, "--data-dir", data_dir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    long long last = -1;
    char line[128];
    for (int seen = 0; seen < lines && std::fgets(line, sizeof line, in);) {
        long long frame;
        if (std::sscanf(line, "committed %lld", &frame) == 1) {
            last = frame;
            ++seen;
        }
    }
    usleep(pause_us);  // somewhere inside a later frame, perhaps inside its commit
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::fclose(in);
    return last;
}

// What the bot's journal says the screen showed after a frame: the coins (-1 while none show) and
// the mission whose cleared panel is up (-1 for none).
struct Shown {
    int coins = -1;
    int cleared = -1;
};

// Runs the bot through the missions from a fresh store in `data_dir` and, when `kill_after` is a
// line number, kills it `pause_us` after reading that journal line. Returns every line it printed.
std::vector<Shown> play_bot(const std::string& data_dir, long kill_after, unsigned pause_us) {
    std::vector<Shown> lines;
    int out[2];
    if (pipe(out) != 0) return lines;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(out[0]);
        execl(WC_GAME_BINARY, WC_GAME_BINARY, "--headless", "--autoplay-journal", "--content-dir", WC_CONTENT_DIR,
              "--data-dir", data_dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    char line[128];
    while (std::fgets(line, sizeof line, in)) {
        Shown shown;
        if (std::sscanf(line, "shown coins %d cleared %d", &shown.coins, &shown.cleared) != 2) continue;
        lines.push_back(shown);
        if (long(lines.size()) == kill_after + 1) {
            usleep(pause_us);
            kill(pid, SIGKILL);
        }
    }
    // Whatever it printed before it died was shown; the pipe keeps it for us.
    waitpid(pid, nullptr, 0);
    std::fclose(in);
    return lines;
}

}  // namespace

// The coins, clears and purchases the player was shown are on disk, however soon after a kill comes.
TEST(KillTest, WhatTheScreenShowedAsEarnedSurvivesAKillRightAfter) {
    TempDir temp;
    const std::string dir = temp.make("wildclan-kill-earned");
    const std::vector<Shown> whole = play_bot(dir + "/whole", -1, 0);
    ASSERT_FALSE(whole.empty());
    // The lines that show a clear, a reward or a purchase paid: the coins changed, or a cleared panel came up.
    std::vector<long> earned;
    for (long i = 1, last_coins = 0; i < long(whole.size()); ++i) {
        if (whole[i].coins >= 0 && whole[i].coins != last_coins) earned.push_back(i);
        else if (whole[i].cleared >= 0 && whole[i - 1].cleared < 0) earned.push_back(i);
        if (whole[i].coins >= 0) last_coins = whole[i].coins;
    }
    ASSERT_GE(earned.size(), 10u);

    // Kills 0 to 50 ms after each clear and purchase shown, several runs at once.
    constexpr int kKills = 50, kAtOnce = 10;
    std::mt19937 random(20270104);
    struct Kill {
        long after;
        unsigned pause_us;
        std::vector<Shown> printed;
    };
    std::vector<Kill> kills;
    for (int k = 0; k < kKills; ++k)
        kills.push_back({earned[size_t(k) % earned.size()], std::uniform_int_distribution<unsigned>(0, 50000)(random), {}});
    for (int first = 0; first < kKills; first += kAtOnce) {
        std::vector<std::thread> runs;
        for (int k = first; k < std::min(first + kAtOnce, kKills); ++k)
            runs.emplace_back([&, k] {
                kills[size_t(k)].printed = play_bot(dir + "/kill" + std::to_string(k), kills[size_t(k)].after,
                                                    kills[size_t(k)].pause_us);
            });
        for (std::thread& run : runs) run.join();
    }

    for (int k = 0; k < kKills; ++k) {
        const Kill& kill = kills[size_t(k)];
        SCOPED_TRACE("kill " + std::to_string(k) + ", " + std::to_string(kill.pause_us) + " us after line " +
                     std::to_string(kill.after));
        ASSERT_FALSE(kill.printed.empty());
        const long last = long(kill.printed.size()) - 1;
        ASSERT_LT(last, long(whole.size()));
        // The runs play alike, so the lines it printed are the whole run's first ones.
        EXPECT_EQ(kill.printed[size_t(last)].coins, whole[size_t(last)].coins);
        // The last coins shown, and the next ones (changed in a frame whose line it did not live to print).
        int shown = 0, next = -1;
        for (long i = 0; i <= last; ++i)
            if (whole[size_t(i)].coins >= 0) shown = whole[size_t(i)].coins;
        for (long i = last + 1; i < long(whole.size()) && next < 0; ++i)
            if (whole[size_t(i)].coins >= 0 && whole[size_t(i)].coins != shown) next = whole[size_t(i)].coins;

        Prefs store;
        auto opened = store.open(dir + "/kill" + std::to_string(k) + "/prefs.db");
        ASSERT_TRUE(opened.ok) << opened.error;
        const int coins = store.get_int("coins");
        EXPECT_TRUE(coins == shown || coins == next) << "on disk " << coins << ", shown " << shown << ", next " << next;
        if (const int mission = kill.printed[size_t(last)].cleared; mission >= 0) {
            EXPECT_GE(store.get_int("clear" + std::to_string(mission)), 1) << "mission " << mission;
            EXPECT_GE(store.get_int("Lock"), mission + 1) << "mission " << mission;
        }
    }
}

TEST(KillTest, EveryFinishedFrameSurvivesASigkill) {
    TempDir temp;
    const std::string dir = temp.make("wildclan-kill");
    std::mt19937 random(20261223);
    long long previous = 0;
    for (int run = 0; run < 50; ++run) {
        int lines = std::uniform_int_distribution<int>(1, 120)(random);
        unsigned pause = std::uniform_int_distribution<unsigned>(0, 3000)(random);
        long long reported = play_and_kill(dir, lines, pause, uint64_t(run + 1));
        ASSERT_GT(reported, previous) << "run " << run << ": the game reported no new frame";

        Prefs store;
        auto opened = store.open(dir + "/prefs.db");
        ASSERT_TRUE(opened.ok) << opened.error;
        ASSERT_EQ(opened.warning, "") << "run " << run;
        long long frame = store.get_int("monkey_frame");
        ASSERT_GE(frame, reported) << "run " << run << ": a committed frame was lost";
        // Every slot holds the last frame that wrote it: no frame was half kept, none before it lost.
        for (int slot = 0; slot < Monkey::kJournalSlots && slot <= frame; ++slot) {
            long long expected = frame - ((frame - slot) % Monkey::kJournalSlots);
            ASSERT_EQ(store.get_int("monkey_k" + std::to_string(slot)), expected) << "run " << run << " slot " << slot;
        }
        previous = frame;
    }
}

}  // namespace wc
