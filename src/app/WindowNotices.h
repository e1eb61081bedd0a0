#pragma once
namespace wc {

class Engine;

// Draws the player notices (inside the window's UI frame) at the top centre, below the banner
// strip and clear of the HUD.
void draw_window_notices(const Engine& engine, int width, int height);

}  // namespace wc
