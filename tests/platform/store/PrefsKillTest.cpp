#include "platform/store/Prefs.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace wc {
namespace {

constexpr int kSlots = 8;

// The child plays frames on from the stored counter: each sets a counter, a rotating slot, a float
// and a string and commits; it reports the newest frame the store says it has written.
[[noreturn]] void run_frames(const std::string& path, int report_fd) {
    Prefs prefs;
    if (!prefs.open(path).ok) _exit(3);
    const int32_t first = prefs.get_int("frame") + 1;
    int32_t reported = first - 1;
    for (int32_t frame = first;; ++frame) {
        prefs.set_int("frame", frame);
        prefs.set_int("slot" + std::to_string(frame % kSlots), frame);
        prefs.set_float("progress", static_cast<float>(frame) * 0.5f);
        prefs.set_string("name", "frame " + std::to_string(frame));
        if (prefs.commit() != uint64_t(frame - first + 1) || prefs.pending_changes() != 0) _exit(4);  // one commit per frame
        int32_t saved = first - 1 + int32_t(prefs.saved_through());
        if (saved > reported && write(report_fd, &saved, sizeof saved) != sizeof saved) _exit(5);
        reported = std::max(reported, saved);
    }
}

TEST(PrefsKill, SigkillAtAnyMomentKeepsEveryCommittedFrame) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(1'000, 60'000);

    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    int32_t reported = 0;  // carried over: later runs continue on the same file
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            run_frames(path, fds[1]);
        }
        close(fds[1]);
        usleep(static_cast<useconds_t>(delay_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        int32_t frame = 0;
        while (read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
        close(fds[0]);

        Prefs prefs;
        Prefs::OpenResult result = prefs.open(path);
        ASSERT_TRUE(result.ok) << result.error;
        ASSERT_EQ(result.warning, "");
        const int32_t kept = prefs.get_int("frame");
        // The kill may land after a write and before its report, never before a reported write.
        ASSERT_GE(kept, reported);
        reported = kept;
        if (kept == 0) continue;
        EXPECT_EQ(prefs.get_float("progress"), static_cast<float>(kept) * 0.5f);
        EXPECT_EQ(prefs.get_string("name"), "frame " + std::to_string(kept));
        for (int slot = 0; slot < kSlots; ++slot) {
            int32_t latest = kept - ((kept - slot) % kSlots + kSlots) % kSlots;
            EXPECT_EQ(prefs.get_int("slot" + std::to_string(slot)), latest > 0 ? latest : 0) << "slot " << slot;
        }
    }
}

}  // namespace
}  // namespace wc
