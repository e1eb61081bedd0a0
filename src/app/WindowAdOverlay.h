#pragma once
// Draws what the simulated ad networks have on screen: banners at their anchors and sizes, and a
// full-screen ad with its close control (and the countdown of a rewarded one).
namespace wc {

class Engine;

// Inside an ImGui frame, after the game's UI, so ads cover it as they would on a phone.
void draw_ad_overlay(Engine& engine, int width, int height);

}  // namespace wc
