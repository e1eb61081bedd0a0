/*
 * Carries the picture settings between the engine's preference store and the live window and
 * renderer. At startup the stored size, fullscreen flag and detail become a WindowConfig and the
 * device's quality level. Later a resize or a fullscreen flip is written back, and
 * apply_picture_settings pushes the stored values out again. The store decides: a fullscreen
 * change made on the window alone would be undone by the next apply.
 */
#include "app/WindowSettings.h"

#include "menus/PictureSettings.h"
#include "platform/core/Engine.h"
#include "platform/desktop/Window.h"
#include "platform/render/RenderScale.h"
#include "platform/render/SceneRenderer.h"
#include "state/StoreKeys.h"

namespace wc {

namespace {

// Shadow map size by quality level: the lowest two levels halve today's, the highest two double it.
int shadow_map_size_for(int level) { return level <= 1 ? 512 : level <= 3 ? 1024 : 2048; }

}  // namespace

WindowConfig window_config_from_store(Engine& engine, bool quality_from_command_line) {
    const Prefs& prefs = engine.prefs;
    WindowConfig config;
    config.width = prefs.get(keys::kWindowWidth);
    config.height = prefs.get(keys::kWindowHeight);
    config.fullscreen = prefs.get(keys::kFullscreen) != 0;
    // A quality level from the command line stays in the device untouched, and the stored detail
    // is not read.
    if (!quality_from_command_line)
        engine.device.graphics_quality = PictureSettings::detail(prefs, engine.device.graphics_quality);
    return config;
}

void remember_window_size(Engine& engine, const Window& window) {
    // A fullscreen window leaves the store alone, so the last windowed size survives for the next
    // run.
    if (window.fullscreen()) return;
    PixelRect at = window.placement();
    engine.prefs.set(keys::kWindowWidth, at.w);
    engine.prefs.set(keys::kWindowHeight, at.h);
}

void toggle_fullscreen(Engine& engine, Window& window) {
    window.toggle_fullscreen();
    // Read back after the flip, so the store holds the state the window reports.
    engine.prefs.set(keys::kFullscreen, window.fullscreen() ? 1 : 0);
}

void apply_picture_settings(Engine& engine, Window& window, SceneRenderer& renderer, RenderScale* automatic) {
    const Prefs& prefs = engine.prefs;
    window.set_fullscreen(prefs.get(keys::kFullscreen) != 0);
    float scale = PictureSettings::resolution_scale(prefs);
    if (automatic) {
        // The stored scale goes in as an input, and the scale that comes back replaces it for the
        // renderer.
        automatic->set_screen(window.pixel_ratio(), scale);
        scale = automatic->scale();
    }
    renderer.set_resolution_scale(scale);
    renderer.set_shadow_map_size(shadow_map_size_for(engine.device.graphics_quality));
}

}  // namespace wc
