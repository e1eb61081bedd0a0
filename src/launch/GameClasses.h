#pragma once
// The classes the game's scenes, prefabs and scenarios may name, registered once at start.
namespace wc {
class Registry;
}

// The engine's classes, then each game folder's, bases first. What the registry refused is in
// registry.problems().
void register_game_classes(wc::Registry& registry);
