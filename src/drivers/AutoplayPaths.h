#pragma once
// The objects the bot finds in the shipped scenes, in one table. The bot reaches every object through
// it, and a unit test resolves each entry in the scene it names, so an object renamed or moved in
// content fails that test instead of leaving a mission the bot can no longer play.
#include <cstddef>
#include <string>

namespace wc {

class GameObject;
class World;

namespace autoplay {

inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kPlayScene = "Play";

// The missions in the menu's order, by the name of each one's root under /World/levels; the play
// screen's `levels` holds them in this order too.
inline constexpr const char* kMissionNames[] = {"Level1", "Level2", "level3", "level32", "level4",
                                                "Level5", "level6", "level7", "level8"};
inline constexpr int kMissionCount = int(std::size(kMissionNames));

enum class Path {
    // The menu.
    TitlePlay,
    SkinsNext,
    MissionsPanel,
    MissionsStart,
    // The play scene: the animal, its controls and the play screen's panels.
    Player,
    Bite,
    Run,
    Eat,
    Drink,
    WaterBar,
    Fire,
    Coins,
    PlayPanel,
    PlayFireCount,
    ShopButton,
    Shop,
    ShopFireCount,
    ShopFire,
    ShopBuy,
    ShopClose,
    ClearedPanel,
    ClearedNext,
    FailedPanel,
    FailedRestart,
    ObjectiveOk,
    // The missions and what their plans walk to, fight or watch.
    Levels,
    Level1Skip,
    Level1Leopard,
    Level2MeetingPlace,
    Level3Leopard,
    Level3Food1,
    Level3Food2,
    Level3Food3,
    Level4Member,
    Level5Member,
    Level6Cave,
    Level7Wild,
    Level7Cave,
    Level8Member1,
    Level8Member2,
    Level8Member3,
};

struct ScenePath {
    Path id;
    const char* scene;
    const char* path;
};

// In the order of Path.
inline constexpr ScenePath kPaths[] = {
    {Path::TitlePlay, kMenuScene, "/Canvas/Panels/Title/Play"},
    {Path::SkinsNext, kMenuScene, "/Canvas/Panels/Skins/Next"},
    {Path::MissionsPanel, kMenuScene, "/Canvas/Panels/Missions"},
    {Path::MissionsStart, kMenuScene, "/Canvas/Panels/Missions/Start"},
    {Path::Player, kPlayScene, "/World/Player"},
    {Path::Bite, kPlayScene, "/World/Player/HUD/BiteButton"},
    {Path::Run, kPlayScene, "/World/Player/HUD/RunButton"},
    {Path::Eat, kPlayScene, "/World/Player/HUD/EatButton"},
    {Path::Drink, kPlayScene, "/World/Player/HUD/DrinkButton"},
    {Path::WaterBar, kPlayScene, "/World/Player/HUD/WaterBar"},
    {Path::Fire, kPlayScene, "/World/Player/HUD/FireButton"},
    {Path::Coins, kPlayScene, "/PlayScreen/Coins"},
    {Path::PlayPanel, kPlayScene, "/PlayScreen/Panels/Play"},
    {Path::PlayFireCount, kPlayScene, "/PlayScreen/Panels/Play/FireCount"},
    {Path::ShopButton, kPlayScene, "/PlayScreen/Panels/Play/ShopButton"},
    {Path::Shop, kPlayScene, "/PlayScreen/Panels/Shop"},
    {Path::ShopFireCount, kPlayScene, "/PlayScreen/Panels/Shop/FireCount"},
    {Path::ShopFire, kPlayScene, "/PlayScreen/Panels/Shop/FireButton"},
    {Path::ShopBuy, kPlayScene, "/PlayScreen/Panels/Shop/BuyButton"},
    {Path::ShopClose, kPlayScene, "/PlayScreen/Panels/Shop/CloseButton"},
    {Path::ClearedPanel, kPlayScene, "/PlayScreen/Panels/Cleared"},
    {Path::ClearedNext, kPlayScene, "/PlayScreen/Panels/Cleared/NextButton"},
    {Path::FailedPanel, kPlayScene, "/PlayScreen/Panels/Failed"},
    {Path::FailedRestart, kPlayScene, "/PlayScreen/Panels/Failed/RestartButton"},
    {Path::ObjectiveOk, kPlayScene, "/PlayScreen/Objective/OkButton"},
    {Path::Levels, kPlayScene, "/World/levels"},
    {Path::Level1Skip, kPlayScene, "/World/levels/Level1/SkipCanvas/Skip"},
    {Path::Level1Leopard, kPlayScene, "/World/levels/Level1/Leopard"},
    {Path::Level2MeetingPlace, kPlayScene, "/World/levels/Level2/MeetingPlace"},
    {Path::Level3Leopard, kPlayScene, "/World/levels/level3/Leopard"},
    {Path::Level3Food1, kPlayScene, "/World/levels/level3/Food1"},
    {Path::Level3Food2, kPlayScene, "/World/levels/level3/Food2"},
    {Path::Level3Food3, kPlayScene, "/World/levels/level3/Food3"},
    {Path::Level4Member, kPlayScene, "/World/levels/level4/Member"},
    {Path::Level5Member, kPlayScene, "/World/levels/Level5/Member"},
    {Path::Level6Cave, kPlayScene, "/World/levels/level6/Cave"},
    {Path::Level7Wild, kPlayScene, "/World/levels/level7/Wild"},
    {Path::Level7Cave, kPlayScene, "/World/levels/level7/Cave"},
    {Path::Level8Member1, kPlayScene, "/World/levels/level8/Member1"},
    {Path::Level8Member2, kPlayScene, "/World/levels/level8/Member2"},
    {Path::Level8Member3, kPlayScene, "/World/levels/level8/Member3"},
};

constexpr bool in_path_order() {
    for (size_t i = 0; i < std::size(kPaths); ++i)
        if (size_t(kPaths[i].id) != i) return false;
    return size_t(Path::Level8Member3) + 1 == std::size(kPaths);
}
static_assert(in_path_order(), "kPaths holds every Path once, in the order of the enum");

constexpr const char* path(Path id) { return kPaths[size_t(id)].path; }

// The menu's button of mission `index` (0-based; the buttons are numbered from 1).
std::string mission_button(int index);

// The object at an absolute path, active or not (World::find sees active objects only).
GameObject* find_any_at(const World& world, const std::string& path);

}  // namespace autoplay
}  // namespace wc
