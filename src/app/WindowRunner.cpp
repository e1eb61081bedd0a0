/*
 * Runs the game in a window until it is quit, a frame limit is reached or the bot is done. Each
 * turn of the main loop turns SDL events into the engine's input, steps the engine, feeds the
 * sound, then draws the 3D scene, the game's UI and the ImGui notes on top. Keyboard and gamepad
 * share one KeyControls, which can call scene methods by name, while the mouse becomes a touch on
 * the 3D view. Losing focus stops the stepping but not the drawing. A screenshot run goes through
 * the same loop with a fixed time step.
 */
#include "app/WindowRunner.h"

#include <SDL.h>
#include <imgui.h>

#include <chrono>
#include <cstdio>
#include <optional>

#include "app/FrameTimeLog.h"
#include "app/KeyControls.h"
#include "app/WindowAdOverlay.h"
#include "app/WindowNotices.h"
#include "drivers/Autoplay.h"
#include "drivers/ScenarioRunner.h"
#include "launch/EngineSetup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Registry.h"
#include "platform/desktop/AudioOutput.h"
#include "platform/desktop/Window.h"
#include "platform/input/Input.h"
#include "platform/render/SceneGatherer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenLayout.h"

namespace wc {

namespace {

constexpr double kMaxFrameSeconds = 0.1;  // a stall (debugger, drag) is not a leap in game time
constexpr int kShadowMapSize = 1024;
// Stick readings reach 32767, so about the inner quarter of the travel (8000 / 32767 = 0.24)
// counts as rest.
constexpr int kStickDeadZone = 8000;

// Runs a control handler on the first active component whose class has it, as a tap on the
// on-screen control bound to it would.
void call_handler(World& world, const std::string& method) {
    if (method.empty()) return;
    for (const auto& object : world.objects()) {
        if (!object->active_in_hierarchy()) continue;
        for (const auto& component : object->components()) {
            const MethodInfo* info = component->class_info().find_method(method);
            // A method that takes parameters is passed over and the search goes on, since there
            // are no arguments to give it.
            if (!info || info->arity != 0) continue;
            std::string error;
            if (!info->call_without_arguments(*component, error)) world.engine().log.warning(method + ": " + error);
            // The search ends at the first match even when the call failed, so one press runs at
            // most one handler.
            return;
        }
    }
}

// The gamepad speaks through the same key names as the keyboard.
const char* pad_key(int button) {
    // The names must be spelled as SDL_GetKeyName spells them, because the keyboard passes those
    // to the same KeyControls: pad A and the space bar both arrive as "Space".
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "Space";
        case SDL_CONTROLLER_BUTTON_X: return "J";
        case SDL_CONTROLLER_BUTTON_B: return "K";
        case SDL_CONTROLLER_BUTTON_Y: return "E";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Q";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Left Shift";
        case SDL_CONTROLLER_BUTTON_BACK: return "R";
        case SDL_CONTROLLER_BUTTON_START: return "Escape";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Right";
        default: return "";
    }
}

// Position and pivot are chosen as a pair. On a 1280x720 display the open table has its middle at
// (640, 360), while the closed note has the middle of its left edge at (8, 360). Must run between
// begin_ui_frame and end_ui_frame.
void draw_controls_overlay(bool open) {
    ImGuiIO& io = ImGui::GetIO();
    // Closed, a small note at the left edge between the HUD's meters and its stick; open, an opaque
    // table in the middle of the screen.
    ImGui::SetNextWindowPos(open ? ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f) : ImVec2(8, io.DisplaySize.y * 0.5f),
                            ImGuiCond_Always, open ? ImVec2(0.5f, 0.5f) : ImVec2(0, 0.5f));
    ImGui::SetNextWindowBgAlpha(open ? 1.0f : 0.6f);
    // NoInputs lets clicks pass through to the game, and the focus and navigation flags keep the
    // note from taking the keyboard. AlwaysAutoResize refits the window when it switches between
    // note and table.
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    ImGui::Begin("controls", nullptr, flags);
    if (!open) {
        ImGui::TextUnformatted("F1: controls");
    } else if (ImGui::BeginTable("keys", 2)) {
        for (const KeyHelp& line : KeyControls::help()) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(line.keys);
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(line.action);
        }
        // ImGui wants EndTable only after a BeginTable that returned true, but End after every
        // Begin.
        ImGui::EndTable();
    }
    ImGui::End();
}

void draw_paused_note() {
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::Begin("paused", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
    ImGui::TextUnformatted("Paused (the window lost focus)");
    ImGui::End();
}

// Where an object shows on the screen, in pixels from the bottom left: a control's middle, or for
// an object in the world the point half a metre above its origin (on an animal's body).
std::optional<Vec2> screen_place(const GameObject& object, int height) {
    // The canvas path needs both a rectangle and a canvas that lies on the screen. A canvas set in
    // the world is placed through the camera like any other object.
    auto* rect = object.get_component<RectTransform>();
    auto* canvas = object.get_component_in_parent<Canvas>();
    // The rectangle is in canvas units and the scale turns them into pixels: a centre of (400,
    // 300) at scale 1.5 is at (600, 450).
    if (rect && canvas && !canvas->world_space) return rect->canvas_rect().center() * canvas_scale(*canvas, height);
    Camera* camera = Camera::main(*object.world());
    if (!camera) return std::nullopt;
    return Vec2(camera->world_to_screen_point(object.transform().position() + Vec3(0, 0.5f, 0)));
}

// A left press (or release) on an object's place on the screen, through SDL's queue, so it takes
// the path a player's click takes.
void push_click_on(Engine& engine, SDL_Window* window, int height, const std::string& path, bool down) {
    GameObject* object = engine.world.find(path);
    std::optional<Vec2> at = object ? screen_place(*object, height) : std::nullopt;
    if (!at) {
        engine.log.warning("--click-on: no object \"" + path + "\" on the screen");
        return;
    }
    // The motion is queued before the press, so whoever tracks the pointer already has it in place
    // when the button changes.
    SDL_Event motion{}, press{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window);
    motion.motion.x = int(at->x);
    // SDL counts y from the top and screen_place from the bottom: in a window 720 high, 500
    // becomes 220.
    motion.motion.y = height - int(at->y);
    press.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    press.button.windowID = motion.motion.windowID;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    press.button.clicks = 1;
    press.button.x = motion.motion.x;
    press.button.y = motion.motion.y;
    // The UI reads the pointer's place from the system too, so the pointer goes there as well.
    SDL_WarpMouseInWindow(window, motion.motion.x, motion.motion.y);
    SDL_PushEvent(&motion);
    SDL_PushEvent(&press);
}

// The scene to open on: a build index, a name, or a scene file (for pictures of set-up scenes).
bool load_first_scene(Engine& engine, const std::string& scene, std::string& error) {
    // The size test keeps a bare ".json" from being taken for a file. Without a scene option, the
    // scene at build index 0 opens.
    if (scene.size() > 5 && scene.ends_with(".json")) return engine.scenes.load_file_now(scene, error);
    int index = engine.scenes.index_of(scene.empty() ? "0" : scene);
    if (index < 0) {
        error = "--scene: no scene \"" + scene + "\"";
        return false;
    }
    return engine.scenes.load_now(index, error);
}

}  // namespace

// Returns 2 when the engine or the first scene cannot be set up, and 1 when the renderer cannot
// start or a screenshot cannot be saved. With a bot, its report decides the code at the end.
int run_window(const Options& options) {
    // Declared first and so destroyed last, after the engine, the renderer and the textures.
    Window window;
    std::string error;
    if (!window.open(WindowConfig{}, error)) {
        std::fprintf(stderr, "wildclan: %s; running the autoplay without a window\n", error.c_str());
        return run_autoplay(options);
    }
    auto engine = make_engine(options, false);
    if (!engine->ok()) {
        std::fprintf(stderr, "%s\n", engine->error().c_str());
        return 2;
    }
    // Screenshot runs step a fixed frame time and load scenes in a fixed number of frames,
    // so the same seed gives the same picture.
    const bool fixed_step = !options.screenshot.empty();
    if (fixed_step) engine->scenes.set_deterministic_load_frames(engine->config().deterministic_load_frames);
    // The mission the play scene opens, as the menu would have stored it (for measuring one mission).
    if (options.mission) engine->prefs.set_int("lvl_load", *options.mission);
    // Comes after the load frames and the stored mission are set, so the first scene already
    // starts with both.
    if (!load_first_scene(*engine, options.scene, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    SceneRenderer renderer;
    if (!renderer.init(kShadowMapSize, error)) {
        std::fprintf(stderr, "wildclan: %s\n", error.c_str());
        return 1;
    }
    TextureCache textures;
    SceneGatherer gatherer(renderer, textures);
    UiRenderer ui(textures);
    DrawList draw_list;
    std::vector<RenderView> views;
    SceneLighting light;

    AudioOutput audio;
    // Screenshot runs never open the sound output. In other runs a failure to open it costs the
    // sound, not the run.
    if (!fixed_step && !audio.open(error)) engine->log.warning("wildclan: " + error + "; playing without sound");

    Input* input = engine->system<Input>();
    // The controls keep calling into the engine through this lambda, which captures it by
    // reference, so the engine has to outlive them.
    KeyControls controls(*input, [&](const std::string& method) { call_handler(engine->world, method); });
    SDL_GameController* pad = nullptr;

    // --autoplay in the window: the bot plays and the window shows it; the keys still work.
    std::optional<Autoplay> bot;
    if (options.autoplay) bot.emplace(autoplay_for(*engine, options));
    const auto started = std::chrono::steady_clock::now();

    const double fixed_dt = 1.0 / options.fps.value_or(60.0);
    // Without a given limit a screenshot run ends after 60 frames, one second at the default rate,
    // and any other run gets -1, which means no limit.
    const long long max_frames = options.frames.value_or(fixed_step ? 60 : -1);
    // mouse_down is true only during a left press that began on the 3D view, not on a UI control.
    bool overlay = false, paused = false, mouse_down = false;
    FrameTimeLog frame_times;
    // Taken after all the loading, so the set-up time does not count as the first frame's length.
    auto last = std::chrono::steady_clock::now();
    long long frame = 0;
    int exit_code = 0;

    while (!engine->device.quit_requested) {
        // A full-screen ad has the screen as on a phone: the game gets no input until it closes.
        const bool held = engine->screen_held();
        // Key and pad releases are ignored while the screen is held, so whatever is down must be
        // let go here or it would still be down after the ad closes.
        if (held && (controls.holds_any() || mouse_down)) {
            controls.release_all();
            input->release_touch();
            mouse_down = false;
        }
        // The press goes in at frame `at` and the release one frame later, so for 10 the button
        // goes down in frame 10 and up in frame 11 and a step can see it held. The place is looked
        // up anew each time, as the object may have moved.
        for (const auto& [path, at] : options.clicks_on)
            if (frame == at || frame == at + 1) push_click_on(*engine, window.handle(), window.height(), path, frame == at);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // Events the UI takes for itself go no further.
            if (window.ui_event(event)) continue;
            switch (event.type) {
                case SDL_QUIT: engine->device.quit(); break;
                case SDL_WINDOWEVENT:
                    // A screenshot run must reach its frame count, so losing the focus does not
                    // pause it.
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !fixed_step) {
                        paused = true;
                        // Key releases made while another window has the focus do not arrive here,
                        // so held keys would stick.
                        controls.release_all();
                    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        paused = false;
                    }
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    bool down = event.type == SDL_KEYDOWN;
                    SDL_Keycode key = event.key.keysym.sym;
                    // Full screen and the controls table are tested before `held`, so they work
                    // under an ad as well. Auto-repeat is left out, or holding F11 would flip the
                    // window back and forth.
                    if (down && !event.key.repeat && (key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))))
                        window.toggle_fullscreen();
                    else if (down && !event.key.repeat && key == SDLK_F1)
                        overlay = !overlay;
                    else if (!held)
                        controls.key(SDL_GetKeyName(key), down);
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                    // A press on a control is the UI's; anywhere else it touches the 3D view.
                    if (held || event.button.button != SDL_BUTTON_LEFT || ui.control_at(float(event.button.x), float(event.button.y))) break;
                    mouse_down = true;
                    // The press goes on into the motion case to set the first touch point, so a
                    // click without any movement touches too.
                    [[fallthrough]];
                case SDL_MOUSEMOTION:
                    if (mouse_down) {
                        int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
                        int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
                        // Touches count y from the bottom: a click at y 100 in a window 720 high
                        // is a touch at 620.
                        input->set_touch(Vec2(float(x), float(window.height() - y)));
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (event.button.button == SDL_BUTTON_LEFT && mouse_down) {
                        mouse_down = false;
                        input->release_touch();
                    }
                    break;
                case SDL_CONTROLLERDEVICEADDED:
                    // The first pad that opens is kept and later ones are ignored. In this event
                    // `which` is a device index, which is what SDL_GameControllerOpen takes.
                    if (!pad) pad = SDL_GameControllerOpen(event.cdevice.which);
                    break;
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP:
                    if (!held) controls.key(pad_key(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
                    break;
                case SDL_CONTROLLERAXISMOTION: {
                    int value = event.caxis.value;
                    // A reading of 16384 gives 0.5 and one of 7999 gives 0. The range is not
                    // stretched, so the amount starts at about 0.24 just outside the dead zone.
                    float amount = std::abs(value) < kStickDeadZone ? 0.0f : float(value) / 32767.0f;
                    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input->set_axis("Horizontal", amount);
                    // SDL's stick y grows downwards, hence the minus: pushing up gives a positive
                    // amount.
                    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input->set_axis("Vertical", -amount);
                    break;
                }
                default: break;
            }
        }

        auto now = std::chrono::steady_clock::now();
        double real_dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // The first measurement runs from the end of the set-up rather than from an earlier frame,
        // so it is left out of the log.
        if (frame > 0) frame_times.add(real_dt);
        // A stall of 2 seconds is stepped as 0.1, while the frame log above keeps the full 2.
        double dt = fixed_step ? fixed_dt : std::min(real_dt, kMaxFrameSeconds);

        if (!paused) {
            // The bot acts before the step so that its input counts in this frame. When it returns
            // false the loop ends without another step.
            if (bot && !bot->before_frame()) break;
            engine->step(dt);
            audio.feed(*engine->system<AudioSystem>(), dt);
        }

        // Read each frame, because a switch to full screen can change the size while the game
        // runs.
        int width = window.width(), height = window.height();
        engine->device.screen_width = width;
        engine->device.screen_height = height;
        gatherer.gather(engine->world, width, height, draw_list, views, light);
        renderer.render(draw_list, views, light, width, height);
        // The UI frame opens after the 3D scene is rendered, so everything drawn from here to
        // end_ui_frame lies on top of it.
        window.begin_ui_frame(float(dt));
        // Asked again instead of reusing `held`, because the step may have opened or closed an ad
        // since. The flag is kept for the screenshot report below.
        const bool game_on_screen = !engine->screen_held();
        // Needs at least one view from the gatherer.
        if (game_on_screen) ui.draw(engine->world, views.front(), width, height);
        draw_ad_overlay(*engine, width, height);
        draw_controls_overlay(overlay);
        draw_window_notices(*engine, width, height);
        if (paused) draw_paused_note();
        window.end_ui_frame();
        // Counted before the limit is tested, so a limit of 60 draws exactly 60 frames and the
        // picture shows the last of them.
        ++frame;

        if (max_frames >= 0 && frame >= max_frames) {
            if (!options.screenshot.empty()) {
                if (save_screenshot(options.screenshot, width, height, error)) {
                    std::printf("screenshot %s after %lld frames; texts on screen:", options.screenshot.c_str(), frame);
                    // Under a full-screen ad nothing of the game's UI is drawn.
                    if (game_on_screen) {
                        for (const std::string& text : ui.texts()) std::printf(" \"%s\"", text.c_str());
                    }
                    std::printf("; pictures over creatures:");
                    if (game_on_screen)
                        for (Vec2 size : ui.world_pictures()) std::printf(" %.0fx%.0f", size.x, size.y);
                    std::printf("\n");
                } else {
                    std::fprintf(stderr, "wildclan: %s\n", error.c_str());
                    exit_code = 1;
                }
            }
            break;
        }
        window.present();
        // Waits up to a tenth of a second so that a paused window does not spin. With a null event
        // SDL leaves what arrives in the queue, so the poll loop above still gets it.
        if (paused) SDL_WaitEventTimeout(nullptr, 100);
    }
    // Dumps come after the loop and so show the objects as the run left them. A path that is not
    // found prints a line and leaves the exit code alone.
    for (const std::string& path : options.dumps) {
        if (GameObject* object = engine->world.find(path)) std::printf("%s", describe_object(*engine, *object).c_str());
        else std::printf("--dump: no object \"%s\"\n", path.c_str());
    }
    if (pad) SDL_GameControllerClose(pad);
    if (options.fps_log) std::printf("%s\n", frame_times.format().c_str());
    if (bot) exit_code = report_autoplay(*bot, *engine, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return exit_code;
}

}  // namespace wc
