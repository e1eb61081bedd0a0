#pragma once
// The engine's systems in one written list, in frame order. Every program builds its engines
// from it, so the game and every test run the systems in the same order.
#include "platform/core/System.h"

namespace wc {

// The full screen's ads come first (while one is up, only they run), then the modules in the
// order each frame reaches them.
SystemList engine_systems();

}  // namespace wc
