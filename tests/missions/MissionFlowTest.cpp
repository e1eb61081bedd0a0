// Every mission of the real play scene goes through the one flow its controller shares: open until
// its goal is met, then its text on the objective line, the wait, the cleared panel with its coins;
// and a play whose health ran out first never clears. Each goal is met the way the scene's own
// objects would meet it (a member joins, the player reaches a place, animals vanish).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "creatures/player_clan_members.h"
#include "missions/Level1.h"
#include "missions/Level2.h"
#include "missions/Level5.h"
#include "missions/MissionController.h"
#include "missions/level3.h"
#include "missions/level32.h"
#include "missions/level4.h"
#include "missions/level6.h"
#include "missions/level7.h"
#include "missions/level8.h"
#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"
#include "playflow/playscreen.h"
#include "state/StoreKeys.h"

namespace {

void teleport(wc::Engine& engine, wc::GameObject* object, const wc::GameObject* to) {
    ASSERT_TRUE(object && to);
    object->transform().set_position(to->transform().position());
    for (auto& system : engine.systems()) system->object_teleported(*object);
}

void join(const wc::Ref<wc::GameObject>& member) {
    ASSERT_TRUE(member);
    auto* m = member->get_component<player_clan_members>();
    ASSERT_TRUE(m);
    m->iswithplayer = true;
}

struct MissionCase {
    int mission;
    const char* controller;
    const char* text;   // the objective line once won
    float clear_after;  // seconds from the win to the cleared panel
    int coins;          // paid for the clear, the mission's own included
    // Takes the mission past its own first steps (an intro, a recruit): it is then open.
    std::function<void(wc::Engine&, MissionController&)> open;
    std::function<void(wc::Engine&, MissionController&)> meet_goal;
};

void PrintTo(const MissionCase& c, std::ostream* os) { *os << c.controller; }

template <class T>
T& as(MissionController& m) {
    return static_cast<T&>(m);
}

const MissionCase kMissions[] = {
    {0, "Level1", "You are Saved", 6.5f, 150,
     [](wc::Engine&, MissionController& m) {
         auto& l = as<Level1>(m);
         l.game_is_playing = Level1::kChase;  // the intro over
         l.test = true;                       // the predator released
     },
     [](wc::Engine& e, MissionController& m) { e.world.destroy_immediate(as<Level1>(m).Enemy.get()); }},
    {1, "Level2", "your clan members is scattered you are now alone gather your clan members", 5, 150, nullptr,
     [](wc::Engine& e, MissionController& m) {
         auto& l = as<Level2>(m);
         teleport(e, l.position.get(), l.level_complete_position.get());
     }},
    {2, "level3", "Congratulation You Passed", 5, 240, nullptr,
     [](wc::Engine&, MissionController& m) { as<level3>(m).Level_is_clear = true; }},
    {3, "level32", "Congratulation You Passed", 7.6f, 150, nullptr,
     [](wc::Engine&, MissionController& m) { as<level32>(m).Level_is_clear = true; }},
    {4, "level4", "Congratulation You Passed", 7.6f, 150, nullptr,
     [](wc::Engine&, MissionController& m) { join(as<level4>(m).player_member); }},
    {5, "Level5", "Congratulation You Passed", 5, 150, nullptr,
     [](wc::Engine&, MissionController& m) { as<Level5>(m).level_ = 3; }},
    {6, "level6", "Congratulation You Passed", 6, 150, nullptr,
     [](wc::Engine& e, MissionController& m) {
         auto& l = as<level6>(m);
         teleport(e, l.player.get(), l.Cave.get());
     }},
    {7, "level7", "Congratulation You Passed", 6, 150, [](wc::Engine&, MissionController& m) { join(as<level7>(m).pl_m2); },
     [](wc::Engine& e, MissionController& m) {
         auto& l = as<level7>(m);
         teleport(e, l.player.get(), l.cave.get());
     }},
    {8, "level8", "Congratulation You Passed", 6, 150, nullptr,
     [](wc::Engine&, MissionController& m) { as<level8>(m).level_ = 3; }},
};

class MissionFlowTest : public ::testing::TestWithParam<MissionCase> {
protected:
    void SetUp() override {
        wc::EngineConfig config;
        config.content_dir = WC_CONTENT_DIR;
        config.systems = wc::engine_systems();
        engine_ = std::make_unique<wc::Engine>(config);
        ASSERT_TRUE(engine_->ok()) << engine_->error();
        engine_->prefs.set(keys::kMission, GetParam().mission);
        std::string error;
        ASSERT_TRUE(engine_->scenes.load_now(engine_->scenes.index_of("Play"), error)) << error;
        frames(2);
        mission_ = engine_->world.find_object_of_type<MissionController>();
        screen_ = engine_->world.find_object_of_type<playscreen>();
        ASSERT_TRUE(mission_ && screen_);
        ASSERT_EQ(mission_->class_info().name, GetParam().controller);
        if (GetParam().open) GetParam().open(*engine_, *mission_);
        frames(1);
        ASSERT_EQ(mission_->stage(), MissionStage::Open);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->step(1.0 / 60);
    }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    std::string objective() const { return screen_->objtext ? screen_->objtext->text : ""; }

    std::unique_ptr<wc::Engine> engine_;
    MissionController* mission_ = nullptr;
    playscreen* screen_ = nullptr;
};

TEST_P(MissionFlowTest, TheGoalMetClearsAfterTheWaitWithTheCoins) {
    const MissionCase& c = GetParam();
    int coins = engine_->prefs.count(keys::kCoins);
    c.meet_goal(*engine_, *mission_);
    frames(1);
    EXPECT_EQ(mission_->stage(), MissionStage::Clearing);
    EXPECT_EQ(objective(), c.text);
    seconds(c.clear_after - 0.1);
    EXPECT_NE(playscreen::value, playscreen::Panel::Cleared);
    seconds(0.2);
    EXPECT_EQ(playscreen::value, playscreen::Panel::Cleared);
    // The escape mission's last stage has no number of its own: it stays where the wait began.
    EXPECT_EQ(mission_->stage(), c.mission == 0 ? MissionStage::Clearing : MissionStage::Cleared);
    EXPECT_EQ(engine_->prefs.count(keys::kCoins), coins + c.coins);
}

TEST_P(MissionFlowTest, APlayWhoseHealthRanOutNeverClears) {
    const MissionCase& c = GetParam();
    screen_->health_ran_out();
    c.meet_goal(*engine_, *mission_);
    frames(1);
    EXPECT_EQ(mission_->stage(), MissionStage::Open);
    seconds(c.clear_after + 1);
    EXPECT_EQ(mission_->stage(), MissionStage::Open);
    EXPECT_NE(playscreen::value, playscreen::Panel::Cleared);
}

INSTANTIATE_TEST_SUITE_P(EveryMission, MissionFlowTest, ::testing::ValuesIn(kMissions),
                         [](const ::testing::TestParamInfo<MissionCase>& info) {
                             return std::string(info.param.controller);
                         });

}  // namespace
