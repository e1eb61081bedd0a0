#pragma once
// What the player is told about the game itself: the store's trouble and a scene that would not load.
#include <string>
#include <vector>

namespace wc {

class Engine;

// The lines to show now, most pressing first; none while all is well.
std::vector<std::string> player_notices(const Engine& engine);

}  // namespace wc
