#pragma once
// Every key the game keeps in the store, declared once with its kind, so a misspelt key fails to
// build instead of reading 0; test_layout refuses a key's name in quotes anywhere else in the game.
// The name in quotes is what the file holds: saved games keep it, so it never changes. A new key
// goes here, under the part of the game that writes it.
#include "platform/store/StoreKey.h"

namespace keys {

// The ads: whether they were bought off, and what rewarded ads paid.
inline constexpr wc::IntKey kNoAds{"NoAdsPurchase"};  // 1: no ads but the rewarded ones asked for
inline constexpr wc::IntKey kRewards{"Reward"};       // counts of what rewarded ads paid
inline constexpr wc::IntKey kScore{"Score"};

// The menus: volumes, the player's name, skins bought, the clan panel's choice, and the counters
// behind their analytics events.
inline constexpr wc::FloatKey kSoundVolume{"sound"};  // 0 to 1; the content gives the default
inline constexpr wc::FloatKey kMusicVolume{"music"};
inline constexpr wc::StringKey kPlayerName{"playerName"};
inline constexpr wc::IntKey kNameSaved{"HideSaveButton"};   // 1: the name is saved, its button hidden
inline constexpr wc::NumberedIntKeys kSkinOwned{"unlock"};  // 1: the skin of that number is bought
// The clan panel: what is left to spend on characters, and the character chosen for the play scene.
inline constexpr wc::IntKey kClanAllowance{"price"};
inline constexpr wc::IntKey kClanCharacter{"players"};
// Counters behind analytics events.
inline constexpr wc::NumberedIntKeys kSkinBuys{"BuyPlayer"};  // by skin
inline constexpr wc::NumberedIntKeys kMissionLoads{"Level"};  // by mission
inline constexpr wc::IntKey kRewardedAds{"Rewarded"};

// The play screen: coins, the missions open, the skin chosen, and the counters behind its
// analytics events.
inline constexpr wc::IntKey kCoins{"coins"};        // a count
inline constexpr wc::IntKey kOpenMission{"Lock"};   // the highest mission the player may play
inline constexpr wc::IntKey kSkin{"selectplayer"};  // the skin played, from 0
// Counters by mission number: clears and failures.
inline constexpr wc::NumberedIntKeys kClears{"clear"};
inline constexpr wc::NumberedIntKeys kFails{"Fail"};
// Counters of each power bought, by the number owned after the purchase.
inline constexpr wc::NumberedIntKeys kFireBuys{"Fire_powP"};
inline constexpr wc::NumberedIntKeys kFreezeBuys{"frez_powP"};
inline constexpr wc::NumberedIntKeys kStoneBuys{"ston_powp"};
inline constexpr wc::IntKey kShopRewardedAds{"RewardAdsPlayscreen"};  // rewarded ads seen from the shop

// The play screen's help, set in the menu's settings: the guidance switched off (1), and the
// first-play hints already seen, one bit each (0 shows them all again).
inline constexpr wc::IntKey kGuideOff{"guide_off"};
inline constexpr wc::IntKey kHintsSeen{"hints_seen"};

// The window and the picture, from the settings' picture panel and the window itself.
inline constexpr wc::IntKey kWindowWidth{"window_width"};  // the windowed picture's size the player gave it; 0: none
inline constexpr wc::IntKey kWindowHeight{"window_height"};
inline constexpr wc::IntKey kFullscreen{"fullscreen"};                     // 0 or 1
inline constexpr wc::FloatKey kResolutionScale{"resolution_scale", 1.0f};  // the 3D view's share of the window's pixels
inline constexpr wc::IntKey kDetail{"detail", -1};                         // a quality level 0..5; -1: the device's

// The player's animal and the mission being played.
inline constexpr wc::FloatKey kHealth{"Healthh"};  // 0 to 100
inline constexpr wc::FloatKey kPoints{"Points"};
inline constexpr wc::FloatKey kWaterMeter{"Water_bar"};  // the meters' fill, 0 to 1
inline constexpr wc::FloatKey kFoodMeter{"Eat_Bar"};
inline constexpr wc::IntKey kMission{"lvl_load"};     // the mission played, from 0
inline constexpr wc::IntKey kUnlockAll{"Unlockall"};  // 1: every mission and skin open
inline constexpr wc::IntKey kUnlockAllHealed{"set"};  // 1: unlocking all has given its full health
// Charges of each power the player owns (counts).
inline constexpr wc::IntKey kFireCharges{"Fire_pow"};
inline constexpr wc::IntKey kFreezeCharges{"frez_pow"};
inline constexpr wc::IntKey kStoneCharges{"ston_pow"};

// Between missions: where one was won, for the next to start there.
inline constexpr wc::PositionKeys kEscapedAt{{"x"}, {"y"}, {"z"}};             // the escape mission won
inline constexpr wc::PositionKeys kRecruitedAt{{"p_4x"}, {"p_4y"}, {"p_4z"}};  // the first recruit joined
inline constexpr wc::PositionKeys kCaveReachedAt{{"p_6x"}, {"p_6y"}, {"p_6z"}};
inline constexpr wc::IntKey kMemberRecruited{"Player_mem"};  // 1: the recruit mission's member joined

// The monkey (soak runs): its frame count, written as it goes, so the store writes every frame as
// play does.
inline constexpr wc::IntKey kMonkeyFrame{"monkey_frame"};
inline constexpr wc::NumberedIntKeys kMonkeySlots{"monkey_k"};  // one of a few slots, written in turn

}  // namespace keys
