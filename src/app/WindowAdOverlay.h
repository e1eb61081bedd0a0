#pragma once
// Draws what the simulated ad networks have on screen: banners at their anchors and sizes, and a
// full-screen ad with its close control (and the countdown of a rewarded one).
#include <optional>

#include "platform/core/Math.h"

namespace wc {

class Engine;

// Inside an ImGui frame, after the game's UI, so ads cover it as they would on a phone. Returns the
// middle of a full-screen ad's close control, in pixels from the top left, while one shows.
std::optional<Vec2> draw_ad_overlay(Engine& engine, int width, int height);

}  // namespace wc
