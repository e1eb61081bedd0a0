// The game killed with SIGKILL at random moments of play keeps every frame it finished.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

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
        execl(WC_GAME_BINARY, WC_GAME_BINARY, "--headless", "--monkey-journal", "--scene", "Play", "--seconds",
              "100000", "--seed", seed_text.c_str(), "--content-dir", WC_CONTENT_DIR, "--data-dir", data_dir.c_str(),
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

}  // namespace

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
