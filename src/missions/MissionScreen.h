#pragma once
// What every mission controller does with the play screen and the scene: find the play screen,
// write the objective text, hand the hint to a typewriter, place the player, save a position and
// count the tagged objects that have vanished.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/store/StoreKey.h"
#include "playflow/playscreen.h"

namespace mission {

// The world's active play screen; none when its scene has none.
playscreen* screen(wc::World& world);

// The player's health ran out in this play: the mission can no longer be won.
bool play_failed(wc::World& world);

// Sets the objective text at once.
void set_objective(wc::World& world, const std::string& text);

// The hint goes to the objective text's text_typer (or, for `level3`, its TextTyper).
void give_hint_to_text_typer(wc::World& world, const std::string& hint);
void give_hint_to_TextTyper(wc::World& world, const std::string& hint);

// Moves `object` (and its body) to `point`'s position, and to its rotation when asked.
void place_at(wc::GameObject* object, const wc::GameObject* point, bool with_rotation);

// Saves `object`'s position under three keys, and puts an object back at such a position (absent
// keys read as 0). Both are relative to the object's parent, the world root in the play
// scene, which a later load puts back at the origin: a world shifted for far travel would
// otherwise spoil the saved place.
void save_position(const wc::GameObject* object, const wc::PositionKeys& keys);
void restore_position(wc::GameObject* object, const wc::PositionKeys& keys);

float distance(const wc::GameObject* a, const wc::GameObject* b);

// The clan member on `member` is with the player from now on.
void join_clan(wc::GameObject* member);

// The counting step of the count-down missions: finds the active objects with `tag`; when fewer
// than at the last count and `open`, every one that vanished is counted, the remaining number is
// shown with `suffix` for 2 s, and the count taken. A growing number is not taken.
void count_tagged(wc::World& world, const std::string& tag, std::vector<wc::Ref<wc::GameObject>>& found);
void count_drops(wc::World& world, const std::string& tag, const std::string& suffix, bool open,
                 std::vector<wc::Ref<wc::GameObject>>& found, int& points_counter, int& level_);

}  // namespace mission
