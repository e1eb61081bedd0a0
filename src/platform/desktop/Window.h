#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (WebGL2 in the browser's canvas)
// and Dear ImGui set up on it.
#include <string>

union SDL_Event;
struct SDL_Window;

namespace wc {

struct WindowConfig {
    std::string title = "Wildclan";
    int width = 1280, height = 720;
    bool vsync = true;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when there is no display or no usable OpenGL; `error` says which.
    bool open(const WindowConfig& config, std::string& error);

    // Hands an event to the UI; true when the UI takes the mouse or keyboard for it.
    bool ui_event(const SDL_Event& event);
    void begin_ui_frame(float delta_seconds);
    void end_ui_frame();  // draws the UI on top of what was rendered
    void present();

    void toggle_fullscreen();
    int width() const;   // drawable size in pixels
    int height() const;
    float ui_scale() const;  // 1 at 720 pixels of height
    SDL_Window* handle() const { return window_; }
    // The font the UI was set up with, for messages ("DejaVu Sans" or "built-in").
    const std::string& font_name() const { return font_name_; }

private:
    void load_font();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool imgui_ready_ = false;
    bool fullscreen_ = false;
    std::string font_name_;
    // The pointer where the window's own events last put it, in window pixels, and whether its left
    // button is held by them. The UI backend polls the system's pointer instead, which some X servers
    // leave where a button went down for as long as it is held, so a drag (a slider's knob) stood still.
    bool pointer_known_ = false;
    bool pointer_held_ = false;
    float pointer_x_ = 0, pointer_y_ = 0;
};

}  // namespace wc
