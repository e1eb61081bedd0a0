// The values a game class shares across its instances belong to one game: a second engine in the
// same program (the next test, a restart) starts with each back at its first value.
#include <gtest/gtest.h>

#include <memory>

#include "ads/MobileAdsController.h"
#include "creatures/player_clan_members.h"
#include "menus/manuscript.h"
#include "missions/TextTyper.h"
#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"
#include "player/ThirdPersonCharacter.h"
#include "playflow/playscreen.h"

namespace {

std::unique_ptr<wc::Engine> start_engine() {
    wc::EngineConfig config;
    config.content_dir = WC_CONTENT_DIR;
    config.systems = wc::engine_systems();
    return std::make_unique<wc::Engine>(config);
}

struct Flag {
    const char* name;
    wc::ClassWide<bool>& value;
};
struct Number {
    const char* name;
    wc::ClassWide<int>& value;
    int left;  // what the first game leaves in it
};

TEST(ClassWideValues, ASecondEngineStartsWithEveryValueBackAtItsFirst) {
    const Flag flags[] = {
        {"ThirdPersonCharacter::attack", ThirdPersonCharacter::attack},
        {"ThirdPersonCharacter::attack2", ThirdPersonCharacter::attack2},
        {"ThirdPersonCharacter::walk", ThirdPersonCharacter::walk},
        {"ThirdPersonCharacter::Run", ThirdPersonCharacter::Run},
        {"ThirdPersonCharacter::Eat", ThirdPersonCharacter::Eat},
        {"ThirdPersonCharacter::death", ThirdPersonCharacter::death},
        {"player_clan_members::is_player_is_underattack", player_clan_members::is_player_is_underattack},
        {"player_clan_members::is_me_under_attack", player_clan_members::is_me_under_attack},
    };
    const Number numbers[] = {
        {"manuscript::levelcounter", manuscript::levelcounter, 7},
    };
    // Kept outside both engines, so a reference to them still reads as them when the second starts.
    TextTyper typer;
    MobileAdsController controller;

    {
        auto first = start_engine();
        ASSERT_TRUE(first->ok()) << first->error();
        for (const Flag& f : flags) f.value = true;
        for (const Number& n : numbers) n.value = n.left;
        playscreen::value = playscreen::Panel::Failed;
        manuscript::countMenu = manuscript::Panel::Missions;
        TextTyper::ins = &typer;
        MobileAdsController::_instance = &controller;
    }

    auto second = start_engine();
    ASSERT_TRUE(second->ok()) << second->error();
    for (const Flag& f : flags) EXPECT_FALSE(f.value) << f.name;
    for (const Number& n : numbers) EXPECT_EQ(n.value, 0) << n.name;
    EXPECT_EQ(playscreen::value, playscreen::Panel::Play);
    EXPECT_EQ(manuscript::countMenu, manuscript::Panel::Title);
    EXPECT_EQ(TextTyper::ins->get(), nullptr);
    EXPECT_EQ(MobileAdsController::_instance->get(), nullptr);
}

}  // namespace
