#include "platform/desktop/Window.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/render/Gl.h"

namespace wc {

namespace {

// The UI's own text size at 720 pixels of height; the scene's texts get a ladder of sizes round
// theirs, so each is drawn from glyphs baked near its real pixel size (sharp on every window).
constexpr float kBaseFontPixels = 18;
constexpr float kFontLadder[] = {14, 20, 28, 40, 56, 80};
constexpr float kSmallestFontPixels = 8;

const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

}  // namespace

Window::~Window() {
    // Undoes open() backwards: the ImGui backend frees its OpenGL objects, which needs the context
    // still alive, and the context goes before its window. The tests let an open() that failed
    // partway be undone too.
    if (imgui_ready_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const WindowConfig& config, std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Asking SDL without a display server only yields its probing noise on the console.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a player could not see those.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        const char* display = std::getenv("DISPLAY");
        error = display && *display ? std::string("no display (DISPLAY ") + display + " cannot be opened)"
                                    : "no display (only the " + driver + " video driver is available)";
        return false;
    }
#ifdef __EMSCRIPTEN__
    // WebGL2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 360,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error = std::string("no window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 640, 360);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 or WebGL2 context (") + SDL_GetError() + ")";
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the window keeps no layout file
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui::StyleColorsDark();
    load_fonts(ui_scale());
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init(kGlslVersion);
    imgui_ready_ = true;
    return true;
}

// The first screen the window is on, less its panels; the window's frame is known once it is shown.
void Window::place_within(const FrameBorders& borders) {
#ifdef __EMSCRIPTEN__
    // In a browser the canvas takes the page's size (and the phone's pixel ratio) instead.
    (void)borders;
    return;
#endif
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable{0, 0, 1280, 720};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    PixelRect at = place_window({usable.x, usable.y, usable.w, usable.h}, borders, placed_.width, placed_.height);
    SDL_SetWindowSize(window_, at.w, at.h);
    SDL_SetWindowPosition(window_, at.x, at.y);
}

void Window::place(const WindowConfig& config) {
    placed_ = config;
    place_within({});
}

void Window::show() {
    if (shown_ || !window_) return;
    shown_ = true;
    SDL_ShowWindow(window_);
    SDL_PumpEvents();
    FrameBorders borders;
    if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom, &borders.right) == 0 &&
        (borders.top || borders.left || borders.bottom || borders.right))
        place_within(borders);
    set_fullscreen(placed_.fullscreen);
}

void Window::load_fonts(float pixel_scale) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    const char* file = nullptr;
    for (const char* candidate : kFontFiles) {
        std::error_code ec;
        if (std::filesystem::exists(candidate, ec)) {
            file = candidate;
            break;
        }
    }
    auto add = [&](float pixels) {
        pixels = std::max(kSmallestFontPixels, std::round(pixels));
        if (file && io.Fonts->AddFontFromFileTTF(file, pixels)) return;
        file = nullptr;
        ImFontConfig config;
        config.SizePixels = pixels;
        io.Fonts->AddFontDefault(&config);
    };
    add(kBaseFontPixels * pixel_scale);  // the first is the UI's default
    for (float pixels : kFontLadder) add(pixels * pixel_scale);
    font_name_ = file ? "DejaVu Sans" : "built-in";
    baked_scale_ = pixel_scale;
}

void Window::bake_fonts() {
    float scale = ui_scale();
    if (std::abs(scale - baked_scale_) < 0.02f * baked_scale_) return;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    load_fonts(scale);
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

bool Window::ui_event(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_MOUSEMOTION) {
        pointer_known_ = true;
        pointer_x_ = float(event.motion.x);
        pointer_y_ = float(event.motion.y);
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        pointer_known_ = true;
        pointer_x_ = float(event.button.x);
        pointer_y_ = float(event.button.y);
        if (event.button.button == SDL_BUTTON_LEFT) pointer_held_ = event.type == SDL_MOUSEBUTTONDOWN;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE) {
        pointer_known_ = false;
    }
    const ImGuiIO& io = ImGui::GetIO();
    bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEMOTION ||
                 event.type == SDL_MOUSEWHEEL || event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP;
    bool keyboard = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    return (mouse && io.WantCaptureMouse) || (keyboard && io.WantTextInput);
}

void Window::begin_ui_frame(float delta_seconds) {
    bake_fonts();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The UI works in drawable pixels, which a high-density screen or a phone's browser has several
    // of to the window's unit (its pointer events' unit). The pointer comes from the window's own
    // events, not from the screen less where the window was last said to be, which lags behind a move.
    io.DisplaySize = ImVec2(float(width()), float(height()));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    if (pointer_known_) to_pixels(int(pointer_x_), int(pointer_y_), io.MousePos.x, io.MousePos.y);
    if (pointer_held_) io.MouseDown[0] = true;
    // Our own frame time, so the UI's animations repeat exactly in screenshot runs.
    io.DeltaTime = delta_seconds > 0 ? delta_seconds : 1.0f / 60.0f;
    io.FontGlobalScale = 1;
    ImGui::NewFrame();
}

void Window::end_ui_frame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Window::present() { SDL_GL_SwapWindow(window_); }

// A window manager that frames the window carries out the system's fullscreen. Without one SDL
// drew a screen-sized picture into the window where it stood (cropped, the pointer offset), so
// there the window is made borderless and moved over the screen instead.
void Window::set_fullscreen(bool on) {
    if (on == fullscreen_ || !window_) return;
    // Whether a window manager frames the window is known only once it shows.
    if (!shown_) {
        placed_.fullscreen = on;
        return;
    }
    if (on) {
        windowed_ = placement();
        FrameBorders frame;
        managed_ = SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
                   (frame.top || frame.left || frame.bottom || frame.right);
        SDL_Rect screen{0, 0, 0, 0};
        if (managed_) {
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
        } else {
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) return;
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
            SDL_RaiseWindow(window_);
        }
    } else {
        if (managed_) SDL_SetWindowFullscreen(window_, 0);
        else SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullscreen_ = on;
}

PixelRect Window::placement() const {
    PixelRect at;
    SDL_GetWindowPosition(window_, &at.x, &at.y);
    SDL_GetWindowSize(window_, &at.w, &at.h);
    return at;
}

float Window::pixel_ratio() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w > 0 ? float(width()) / float(w) : 1.0f;
}

void Window::to_pixels(int x, int y, float& px, float& py) const {
    float ratio = pixel_ratio();
    px = float(x) * ratio;
    py = float(y) * ratio;
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Measured in drawable pixels, so a 720-high window on a display with doubled pixels gives 1440 /
// 720 = 2.
float Window::ui_scale() const { return float(height()) / 720.0f; }

}  // namespace wc
