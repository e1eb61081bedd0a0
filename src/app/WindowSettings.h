#pragma once
// The window's side of the picture settings: the window opens as the player left it, remembers
// the size the player gives it, and follows the stored fullscreen, resolution scale and detail.
namespace wc {

class Engine;
class RenderScale;
class SceneRenderer;
class Window;
struct WindowConfig;

// The stored size and fullscreen, and the stored detail as the device's quality level (unless the
// command line chose one).
WindowConfig window_config_from_store(Engine& engine, bool quality_from_command_line);
// After the player resized the window: its picture's size, kept for the next run.
void remember_window_size(Engine& engine, const Window& window);
// The player's fullscreen key: the window flips and the store keeps it.
void toggle_fullscreen(Engine& engine, Window& window);
// Once a frame: the window and the renderer follow what the settings panel stored.
// With `automatic`, slow frames on a screen of many pixels draw the 3D view at fewer of them (never
// above the stored scale).
void apply_picture_settings(Engine& engine, Window& window, SceneRenderer& renderer, RenderScale* automatic);

}  // namespace wc
