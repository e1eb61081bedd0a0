// The skin chosen in the menu dresses the play scene's animal (scenarios cannot read a material).
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/modules/EngineModules.h"

namespace {

struct SkinCase {
    int selectplayer;
    const char* shown;  // root of the model that is shown
    const char* hidden;
    const char* mesh;     // path of its skinned mesh
    const char* texture;  // expected main texture
};

class PlayScreenSkinTest : public ::testing::TestWithParam<SkinCase> {};

TEST_P(PlayScreenSkinTest, StoredSkinDressesTheModel) {
    const SkinCase& c = GetParam();
    wc::EngineConfig config;
    config.content_dir = WC_CONTENT_DIR;
    config.systems = wc::engine_systems();
    auto engine = std::make_unique<wc::Engine>(config);
    ASSERT_TRUE(engine->ok()) << engine->error();
    engine->prefs.set_int("selectplayer", c.selectplayer);
    std::string error;
    ASSERT_TRUE(engine->scenes.load_now(engine->scenes.index_of("Play"), error)) << error;

    wc::GameObject* shown = engine->world.find_any(c.shown);
    wc::GameObject* hidden = engine->world.find_any(c.hidden);
    ASSERT_TRUE(shown && hidden);
    EXPECT_TRUE(shown->active_in_hierarchy());
    EXPECT_FALSE(hidden->active_in_hierarchy());
    wc::Transform* mesh = shown->transform().find(c.mesh);
    ASSERT_TRUE(mesh);
    auto* renderer = mesh->game_object().get_component<wc::MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->material.main_texture.name(), c.texture);
}

// Skins 0 and 1 dress the first model, 2 and above the second; an index without a texture
// leaves the scene's own skin.
INSTANTIATE_TEST_SUITE_P(Skins, PlayScreenSkinTest,
                         ::testing::Values(SkinCase{0, "FirstModel", "SecondModel", "U3DMesh", "skin_sandy"},
                                           SkinCase{1, "FirstModel", "SecondModel", "U3DMesh", "skin_tabby"},
                                           SkinCase{2, "SecondModel", "FirstModel", "BullLP", "skin_leopard"},
                                           SkinCase{5, "SecondModel", "FirstModel", "BullLP", "skin_snow"},
                                           SkinCase{6, "SecondModel", "FirstModel", "BullLP", "player_bull"},
                                           SkinCase{-1, "FirstModel", "SecondModel", "U3DMesh", "player_tabby"}));

}  // namespace
