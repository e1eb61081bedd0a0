// Every object the bot and the play screen find by path or name is in the shipped scenes, so a
// renamed or moved object fails here rather than in a mission nobody can finish.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "drivers/AutoplayPaths.h"
#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"
#include "playflow/playscreen.h"

namespace wc {
namespace {

// Starts an engine on the shipped content with the engine's systems and loads the scene before
// returning. The caller owns the engine and must keep it while it uses objects from its world.
// Failures are recorded with EXPECT, so they do not end the test here.
std::unique_ptr<Engine> engine_with_scene(const char* scene) {
    EngineConfig config;
    config.content_dir = WC_CONTENT_DIR;
    config.systems = engine_systems();
    auto engine = std::make_unique<Engine>(config);
    EXPECT_TRUE(engine->ok()) << engine->error();
    std::string error;
    EXPECT_TRUE(engine->scenes.load_now(engine->scenes.index_of(scene), error)) << scene << ": " << error;
    return engine;
}

TEST(ContentPaths, EveryObjectTheBotFindsIsInItsScene) {
    for (const char* scene : {autoplay::kMenuScene, autoplay::kPlayScene}) {
        auto engine = engine_with_scene(scene);
        for (const autoplay::ScenePath& p : autoplay::kPaths) {
            // The one table holds paths of both scenes, so each pass skips the other scene's rows.
            // The string_view makes this a comparison of text, not of pointers.
            if (std::string_view(p.scene) != scene) continue;
            EXPECT_TRUE(autoplay::find_any_at(engine->world, p.path)) << scene << " has no " << p.path;
        }
    }
    // The menu is loaded anew because the loop's engines were destroyed at the end of their
    // passes.
    auto menu = engine_with_scene(autoplay::kMenuScene);
    for (int i = 0; i < autoplay::kMissionCount; ++i)
        EXPECT_TRUE(autoplay::find_any_at(menu->world, autoplay::mission_button(i))) << autoplay::mission_button(i);
}

TEST(ContentPaths, ThePlayScreenHoldsTheMissionsInTheBotsOrderAndTheModelsItDresses) {
    auto engine = engine_with_scene(autoplay::kPlayScene);
    auto* screen = engine->world.find_object_of_type<playscreen>(/*include_inactive=*/true);
    ASSERT_TRUE(screen);
    // The loop below indexes levels up to kMissionCount, so a wrong size has to stop the test
    // here.
    ASSERT_EQ(screen->levels.size(), size_t(autoplay::kMissionCount));
    for (int i = 0; i < autoplay::kMissionCount; ++i) {
        const std::string root = std::string(autoplay::path(autoplay::Path::Levels)) + "/" + autoplay::kMissionNames[i];
        // Compares the objects themselves, so order counts: two swapped missions fail at both
        // places.
        EXPECT_EQ(screen->levels[size_t(i)].get(), autoplay::find_any_at(engine->world, root))
            << "mission " << i + 1 << ": " << root;
    }
    struct Model {
        const Ref<GameObject>& root;
        const char* mesh;
    } models[] = {{screen->player, playscreen::kFirstModelMesh}, {screen->player2, playscreen::kSecondModelMesh}};
    for (const Model& m : models) {
        // Stops the test on an unset root, which the next check dereferences.
        ASSERT_TRUE(m.root) << m.mesh;
        EXPECT_TRUE(m.root->transform().find(m.mesh)) << m.root->name() << " has no " << m.mesh;
    }
}

}  // namespace
}  // namespace wc
