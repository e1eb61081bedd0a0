#pragma once
// The engine's modules in one place: its systems in one written list, in frame order (every
// program builds its engines from it, so the game and every test run them in the same order),
// and its component classes.
#include "platform/core/System.h"

namespace wc {

// The full screen's ads come first (while one is up, only they run), then the modules in the
// order each frame reaches them.
SystemList engine_systems();

class Registry;
// Every engine folder's classes, bases first.
void register_engine_classes(Registry& registry);

}  // namespace wc
