// The game's own engine runs the systems of the written list, in its order (every test program
// checks its engines against the same list).
#include <gtest/gtest.h>

#include "RunGame.h"
#include "platform/modules/EngineModules.h"

namespace wc {

TEST(GameSystems, TheGameListsTheWrittenOrder) {
    test::GameRun run = test::run_game({"--list-systems"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    std::string written;
    for (const SystemEntry& entry : engine_systems()) written += entry.name + "\n";
    EXPECT_EQ(run.output, written);
}

}  // namespace wc
