#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (WebGL2 in the browser's canvas)
// and Dear ImGui set up on it.
#include <string>

#include "platform/desktop/WindowPlacement.h"

union SDL_Event;
struct SDL_Window;

namespace wc {

struct WindowConfig {
    std::string title = "Wildclan";
    // The picture's size the player last gave the window; 0: the largest 16:9 size the screen holds.
    int width = 0, height = 0;
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when there is no display or no usable OpenGL; `error` says which. The window opens
    // hidden, so the player's stored size can be read before it is placed.
    bool open(const WindowConfig& config, std::string& error);
    // Sizes and places the still hidden window on the screen it is on (see place_window).
    void place(const WindowConfig& config);
    // Shows the placed window (once its first picture is drawn, so no blank window stands while the
    // first scene loads); a window manager's frame, known from then on, is fitted in too.
    void show();
    bool shown() const { return shown_; }

    // Hands an event to the UI; true when the UI takes the mouse or keyboard for it.
    bool ui_event(const SDL_Event& event);
    void begin_ui_frame(float delta_seconds);
    void end_ui_frame();  // draws the UI on top of what was rendered
    void present();

    // Fullscreen covers the whole screen, and the picture and the pointer agree, with and without a
    // window manager.
    void set_fullscreen(bool on);
    void toggle_fullscreen() { set_fullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }

    int width() const;  // drawable size in pixels
    int height() const;
    float ui_scale() const;  // 1 at 720 pixels of height
    // Drawable pixels per window unit (above 1 on a high-density screen).
    float pixel_ratio() const;
    // A point in window units (SDL's mouse events) in drawable pixels from the top left.
    void to_pixels(int x, int y, float& px, float& py) const;
    // The picture's place on the screen, in window units.
    PixelRect placement() const;
    SDL_Window* handle() const { return window_; }
    // The font the UI was set up with, for messages ("DejaVu Sans" or "built-in").
    const std::string& font_name() const { return font_name_; }

private:
    // Sizes and places the window, with room for a frame of `borders` round it.
    void place_within(const FrameBorders& borders);
    // Bakes the UI's fonts for the window's present pixel size when it changed.
    void bake_fonts();
    void load_fonts(float pixel_scale);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool imgui_ready_ = false;
    bool fullscreen_ = false;
    bool shown_ = false;
    WindowConfig placed_;    // what place() was given
    PixelRect windowed_;     // where the window was before it went fullscreen
    bool managed_ = false;   // a window manager frames the window (and carries out fullscreen)
    float baked_scale_ = 0;  // the pixel scale the fonts were last baked for
    std::string font_name_;
    // The pointer where the window's own events last put it, in window pixels, and whether its left
    // button is held by them. The UI backend polls the system's pointer instead, which some X servers
    // leave where a button went down for as long as it is held, so a drag (a slider's knob) stood still.
    bool pointer_known_ = false;
    bool pointer_held_ = false;
    float pointer_x_ = 0, pointer_y_ = 0;
};

}  // namespace wc
