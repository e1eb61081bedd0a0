#include <filesystem>

#include "CoreContent.h"

namespace wc::test {

// The engine commits the store once per frame; the store's writer puts it on disk without the frame
// waiting, so another reader sees a write once the store says it is saved.
TEST(StoreFrame, AWriteIsOnDiskAfterTheFrameAndSurvivesARestart) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wildclan-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    EngineConfig config = core_config();
    config.data_dir = pattern;
    {
        Engine engine(config);
        engine.prefs.set_int("coins", 150);
        engine.prefs.set_string("playerName", "Ash");
        engine.step(1.0 / 60.0);
        EXPECT_EQ(engine.prefs.pending_changes(), 0u);
        ASSERT_TRUE(engine.prefs.flush());
        Prefs reader;
        ASSERT_TRUE(reader.open(config.data_dir + "/prefs.db").ok);
        EXPECT_EQ(reader.get_int("coins"), 150);
    }
    Engine again(config);
    EXPECT_EQ(again.prefs.get_int("coins"), 150);
    EXPECT_EQ(again.prefs.get_string("playerName"), "Ash");
    std::filesystem::remove_all(pattern);
}

}  // namespace wc::test
