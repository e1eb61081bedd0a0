#include "app/WindowRunner.h"

#include <SDL.h>
#include <imgui.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

#include "app/FirstScene.h"
#include "app/FrameTimeLog.h"
#include "app/KeyControls.h"
#include "app/PlayerNotices.h"
#include "app/WindowAdOverlay.h"
#include "app/WindowNotices.h"
#include "app/WindowPointers.h"
#include "app/WindowReplay.h"
#include "app/WindowSettings.h"
#include "drivers/Autoplay.h"
#include "drivers/ReplayPlayer.h"
#include "drivers/ScenarioRunner.h"
#include "launch/EngineSetup.h"
#include "launch/Recording.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Registry.h"
#include "platform/desktop/FrameLoop.h"
#include "platform/desktop/Window.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/render/RenderScale.h"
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
constexpr int kStickDeadZone = 8000;
constexpr int kTriggerPressed = 16000;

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

void draw_controls_overlay(bool open) {
    ImGuiIO& io = ImGui::GetIO();
    // Closed, a small note at the left edge in the gap between the chooser's arrow (in the middle of
    // that edge) and the HUD's stick, clear of the intro's Skip above; open, an opaque table in the
    // middle of the screen.
    ImGui::SetNextWindowPos(
        open ? ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f) : ImVec2(8, io.DisplaySize.y * 0.59f),
        ImGuiCond_Always, open ? ImVec2(0.5f, 0.5f) : ImVec2(0, 0.5f));
    ImGui::SetNextWindowBgAlpha(open ? 1.0f : 0.6f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    ImGui::Begin("controls", nullptr, flags);
    if (!open) {
        ImGui::TextUnformatted("F1: controls");
    } else if (ImGui::BeginTable("keys", 3, ImGuiTableFlags_SizingFixedFit)) {
        ImGui::TableNextRow();
        for (const char* heading : {"keys", "gamepad", ""}) {
            ImGui::TableNextColumn();
            ImGui::TextDisabled("%s", heading);
        }
        for (const KeyHelp& line : KeyControls::help()) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(line.keys);
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(*line.key ? KeyControls::pad_labels(line.key).c_str() : "");
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(line.action);
        }
        ImGui::EndTable();
    }
    ImGui::End();
}

void draw_paused_note() {
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::Begin("paused", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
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
void push_click_on(Engine& engine, const Window& window, const std::string& path, bool down) {
    const int height = window.height();
    GameObject* object = engine.world.find(path);
    std::optional<Vec2> at = object ? screen_place(*object, height) : std::nullopt;
    if (!at) {
        engine.log.warning("--click-on: no object \"" + path + "\" on the screen");
        return;
    }
    SDL_Event motion{}, press{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window.handle());
    motion.motion.x = int(at->x / window.pixel_ratio());
    motion.motion.y = int((float(height) - at->y) / window.pixel_ratio());
    press.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    press.button.windowID = motion.motion.windowID;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    press.button.clicks = 1;
    press.button.x = motion.motion.x;
    press.button.y = motion.motion.y;
    // The UI reads the pointer's place from the system too, so the pointer goes there as well.
    SDL_WarpMouseInWindow(window.handle(), motion.motion.x, motion.motion.y);
    SDL_PushEvent(&motion);
    SDL_PushEvent(&press);
}

constexpr int kDragFrames = 10;

// Step `step` of a drag across a control, as SDL reports a player's: the press on its left end
// (the system pointer put there), then motion towards its right end for kDragFrames frames, then
// the release there.
void push_drag_on(Engine& engine, SDL_Window* window, int height, const std::string& path, int step) {
    GameObject* object = engine.world.find(path);
    auto* rect = object ? object->get_component<RectTransform>() : nullptr;
    auto* canvas = object ? object->get_component_in_parent<Canvas>() : nullptr;
    if (!rect || !canvas) {
        engine.log.warning("--drag-on: no control \"" + path + "\" on the screen");
        return;
    }
    Rect box = rect->canvas_rect();
    float scale = canvas_scale(*canvas, height), t = float(std::min(step, kDragFrames)) / float(kDragFrames);
    int x = int((box.min.x + 2 + t * (box.max.x - box.min.x - 4)) * scale), y = height - int(box.center().y * scale);
    SDL_Event event{};
    Uint32 id = SDL_GetWindowID(window);
    if (step == 0 || step > kDragFrames) {
        event.type = step == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button = {event.type, 0, id, 0, SDL_BUTTON_LEFT, Uint8(step == 0 ? SDL_PRESSED : SDL_RELEASED), 1, 0, x, y};
        if (step == 0) SDL_WarpMouseInWindow(window, x, y);
    } else {
        event.type = SDL_MOUSEMOTION;
        event.motion = {SDL_MOUSEMOTION, 0, id, 0, SDL_BUTTON_LMASK, x, y, 0, 0};
    }
    SDL_PushEvent(&event);
}

// Where the window lies on the screen and the controls in it, for the tests that check the fit.
void print_window_layout(const Window& window, const std::vector<UiRenderer::DrawnControl>& controls) {
    PixelRect at = window.placement();
    std::printf("window at %d,%d size %dx%d pixels %dx%d%s; controls:", at.x, at.y, at.w, at.h, window.width(),
                window.height(), window.fullscreen() ? " fullscreen" : "");
    for (const auto& c : controls) std::printf(" \"%s\" %.0f,%.0f,%.0f,%.0f", c.path.c_str(), c.x0, c.y0, c.x1, c.y1);
    std::printf("\n");
}

// The game in its window, one frame per call, so the browser's page can call the frames.
class WindowGame : public FrameProgram {
public:
    explicit WindowGame(const Options& options) : options_(options) {}

    // Opens the window and the first scene; on failure the exit code to end with.
    std::optional<int> start();
    bool frame() override;
    bool idle() const override { return paused_; }
    int finish() override;
    std::string answer(const std::string& question) override;
    void hidden() override;
    void shown() override;

private:
    void take_input();
    void handle_events(bool held);
    PointerSpace pointer_space() const;
    double next_frame_time();
    bool step_game(double dt);  // false when the bot or a replay is done
    void after_step(int width, int height);
    void draw(double dt, int width, int height);
    void take_screenshot(int width, int height);

    const Options options_;
    Window window_;
    ReplayFile replay_file_;
    SceneRenderer renderer_;
    TextureCache textures_;
    // Before the engine, so it outlives it: a background load still running when the game ends
    // finishes inside the engine's end, and builds through the gatherer.
    std::optional<SceneGatherer> gatherer_;
    std::unique_ptr<Engine> engine_;
    // Every play is recorded, so the player can save it as a replay (F9, or the pause panel);
    // --replay feeds the engine a recording's input instead of the window's.
    std::optional<Recording> recording_;
    std::optional<ReplayPlayer> player_;
    std::optional<WindowReplay> replay_;
    std::string replay_notice_;
    std::chrono::steady_clock::time_point replay_notice_until_;
    std::optional<UiRenderer> ui_;
    std::optional<Vec2> ad_close_;  // a full-screen ad's close control, while one shows
    DrawList draw_list_;
    std::vector<RenderView> views_;
    SceneLighting light_;
    Input* input_ = nullptr;
    std::optional<KeyControls> controls_;
    SDL_GameController* pad_ = nullptr;
    // --autoplay in the window: the bot plays and the window shows it; the keys still work.
    std::optional<Autoplay> bot_;
    std::chrono::steady_clock::time_point started_, last_;
    // Screenshot runs step a fixed frame time, so the same seed gives the same picture.
    bool fixed_step_ = false;
    double fixed_dt_ = 0;
    long long max_frames_ = -1;
    std::optional<WindowPointers> pointers_;
    bool overlay_ = false, paused_ = false;
    FrameTimeLog frame_times_;
    RenderScale render_scale_;
    long long frame_ = 0;
    int exit_code_ = 0;
};

std::optional<int> WindowGame::start() {
    std::string error;
    if (!window_.open(WindowConfig{}, error)) {
        // No silent fallback: playing on headless would hand the player's progress to the bot, and a
        // run that asked for a window (a screenshot, a click) would pass without drawing anything.
        std::fprintf(stderr, "wildclan: %s; %s\n", error.c_str(), no_window_advice());
        return 2;
    }
    bool other_build = false;
    if (!options_.replay.empty()) {
        std::string message;
        int exit_code = 0;
        bool opened = ReplayPlayer::open(options_, replay_file_, message, exit_code);
        if (!message.empty()) std::fprintf(opened ? stdout : stderr, "%s\n", message.c_str());
        if (!opened) return exit_code;
        other_build = !message.empty();
    }
    engine_ = options_.replay.empty() ? make_engine(options_, false)
                                      : ReplayPlayer::make_engine(options_, replay_file_, false, error);
    if (!engine_->ok() || !error.empty()) {
        std::fprintf(stderr, "%s\n", engine_->ok() ? error.c_str() : engine_->error().c_str());
        return 2;
    }
    window_.place(window_config_from_store(*engine_, options_.quality.has_value()));
    fixed_step_ = !options_.screenshot.empty();
    // Scenes load in a fixed number of frames, not when a thread is done: every play is recorded,
    // and its replay must see each scene arrive on the same frame.
    engine_->scenes.set_deterministic_load_frames(engine_->config().deterministic_load_frames);
    // Animals' meshes and coats are built while a scene loads, so its first frames do not wait on them.
    gatherer_.emplace(renderer_, textures_);
    engine_->scenes.set_built_hook(
        [this, &workers = engine_->workers](const ObjectSet& objects) { gatherer_->build_ahead(objects, workers); });
    if (!options_.replay.empty()) {
        player_.emplace(*engine_, replay_file_, options_.replay, other_build);
        replay_.emplace(*player_, options_.replay_speed);
        if (!player_->start(error)) {
            std::fprintf(stderr, "replay: %s\n", error.c_str());
            return 2;
        }
    } else {
        std::optional<FirstScene> scene = FirstScene::prepare(*engine_, options_, error);
        if (scene) recording_.emplace(*engine_, options_, scene->name, options_.autoplay ? "window autoplay" : "window");
        if (!scene || !scene->load(*engine_, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    if (!renderer_.init(1024, error)) {
        std::fprintf(stderr, "wildclan: %s\n", error.c_str());
        return 1;
    }
    ui_.emplace(textures_);
    // OpenAL mixes on its own thread; a frame only tells it what plays where.
    if (!fixed_step_ && !options_.no_sound && !engine_->system<AudioSystem>()->open_output(error))
        engine_->log.warning("wildclan: " + error + "; playing without sound");

    input_ = engine_->system<Input>();
    pointers_.emplace(*ui_, *input_);
    controls_.emplace(*input_, [this](const std::string& method) { call_handler(engine_->world, method); });
    if (options_.autoplay) bot_.emplace(autoplay_for(*engine_, options_));
    started_ = last_ = std::chrono::steady_clock::now();
    fixed_dt_ = 1.0 / options_.fps.value_or(60.0);
    max_frames_ = options_.frames.value_or(fixed_step_ ? 60 : -1);
    return std::nullopt;
}

PointerSpace WindowGame::pointer_space() const { return {window_.width(), window_.height(), window_.pixel_ratio()}; }

void WindowGame::handle_events(bool held) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A replay takes only its own keys and the window's events; the game gets the recording's.
        if (replay_ && event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT && event.type != SDL_KEYDOWN) continue;
        // Prompts name the gamepad's buttons while it is what the player used last.
        if (event.type == SDL_CONTROLLERBUTTONDOWN ||
            (event.type == SDL_CONTROLLERAXISMOTION && std::abs(event.caxis.value) >= kStickDeadZone))
            input_->set_gamepad_last(true);
        else if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN)
            input_->set_gamepad_last(false);
        if (!replay_ && window_.ui_event(event)) continue;
        if (!replay_ && pointers_->handle(event, pointer_space(), held)) continue;
        switch (event.type) {
            case SDL_QUIT: engine_->device.quit(); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !fixed_step_) {
                    paused_ = true;
                    controls_->release_all();
                    pointers_->release_all();
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    paused_ = false;
                } else if (event.window.event == SDL_WINDOWEVENT_RESIZED) {
                    remember_window_size(*engine_, window_);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = event.type == SDL_KEYDOWN;
                SDL_Keycode key = event.key.keysym.sym;
                if (down && !event.key.repeat &&
                    (key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))))
                    toggle_fullscreen(*engine_, window_);
                else if (down && !event.key.repeat && key == SDLK_F1) overlay_ = !overlay_;
                else if (replay_) replay_->key(SDL_GetKeyName(key));
                else if (down && !event.key.repeat && key == SDLK_F9) engine_->journal.request_save();
                else if (!held) controls_->key(SDL_GetKeyName(key), down);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (!pad_) pad_ = SDL_GameControllerOpen(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(event.cbutton.button));
                    name && !held)
                    controls_->key(gamepad_key(name), event.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION: {
                int value = event.caxis.value;
                // The triggers are buttons past half way.
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                    event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                    const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(event.caxis.axis));
                    if (name && !held) controls_->key(gamepad_key(name), value > kTriggerPressed);
                    break;
                }
                float amount = std::abs(value) < kStickDeadZone ? 0.0f : float(value) / 32767.0f;
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input_->set_axis("Horizontal", amount);
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input_->set_axis("Vertical", -amount);
                break;
            }
            default: break;
        }
    }
}

// One frame, a job a method: what came in, the game's step, the picture, and the last frame's
// screenshot.
bool WindowGame::frame() {
    if (engine_->device.quit_requested) return false;
    take_input();
    const double dt = next_frame_time();
    if (!step_game(dt)) return false;
    apply_picture_settings(*engine_, window_, renderer_,
                           options_.fixed_render_scale || fixed_step_ ? nullptr : &render_scale_);
    const int width = window_.width(), height = window_.height();
    after_step(width, height);
    draw(dt, width, height);
    ++frame_;
    // A replay's --frames counts the recording's frames: its picture at frame N is the same every run.
    if (max_frames_ >= 0 && (player_ ? (long long)player_->frame() : frame_) >= max_frames_) {
        if (!options_.screenshot.empty()) take_screenshot(width, height);
        return false;
    }
    window_.present();
    return true;
}

void WindowGame::take_input() {
    // A full-screen ad has the screen as on a phone: the game gets no input until it closes.
    const bool held = engine_->screen_held();
    if (held && (controls_->holds_any() || pointers_->any_held())) {
        controls_->release_all();
        pointers_->release_all();
    }
    for (const auto& [path, at] : options_.clicks_on)
        if (frame_ == at || frame_ == at + 1) push_click_on(*engine_, window_, path, frame_ == at);
    for (const auto& [path, at] : options_.drags_on)
        if (frame_ >= at && frame_ <= at + kDragFrames + 1)
            push_drag_on(*engine_, window_.handle(), window_.height(), path, int(frame_ - at));
    handle_events(held);
}

double WindowGame::next_frame_time() {
    auto now = std::chrono::steady_clock::now();
    double real_dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    if (frame_ > 0) frame_times_.add(real_dt);
    if (frame_ > 0) render_scale_.add_frame(real_dt);
    // Whole microseconds, which the recording keeps exactly in a few bytes.
    return fixed_step_ ? fixed_dt_ : Journal::whole_microseconds(std::min(real_dt, kMaxFrameSeconds));
}

bool WindowGame::step_game(double dt) {
    // Frames go on drawing while a load the game waits for is still being built, instead of one
    // frame standing still until it is; the game's own frames (and the bot's) wait.
    const bool waiting_for_load = !replay_ && engine_->scenes.due_load_still_building();
    if (paused_ || waiting_for_load) return true;
    if (bot_ && !bot_->before_frame()) return false;
    if (!replay_) engine_->step(dt);
    else if (!replay_->play(max_frames_ < 0 ? UINT64_MAX : uint64_t(max_frames_))) return false;
    return true;
}

// What the game learns of the window after its step (a replay keeps the recorded screen), and a
// replay saved when the player asked for one.
void WindowGame::after_step(int width, int height) {
    if (!replay_) {
        engine_->device.screen_width = width;
        engine_->device.screen_height = height;
    }
    if (engine_->journal.take_save_request() && recording_) {
        replay_notice_ = save_replay_now(*recording_, engine_->config().data_dir);
        replay_notice_until_ = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    }
}

void WindowGame::draw(double dt, int width, int height) {
    gatherer_->gather(engine_->world, width, height, draw_list_, views_, light_);
    renderer_.render(draw_list_, views_, light_, width, height);
    window_.begin_ui_frame(float(dt));
    if (!engine_->screen_held()) ui_->draw(engine_->world, views_.front(), width, height);
    ad_close_ = draw_ad_overlay(*engine_, width, height);
    // The keys' note is for a keyboard: a player on a touch screen never sees it.
    if (overlay_ || !pointers_->fingers_seen()) draw_controls_overlay(overlay_);
    draw_window_notices(*engine_, width, height);
    if (paused_) draw_paused_note();
    if (replay_) replay_->draw_overlay(width);
    if (std::chrono::steady_clock::now() < replay_notice_until_) draw_replay_notice(replay_notice_, width, height);
    window_.end_ui_frame();
    // The window shows with its first picture, not blank while the first scene loads.
    window_.show();
}

void WindowGame::take_screenshot(int width, int height) {
    std::string error;
    if (!save_screenshot(options_.screenshot, width, height, error)) {
        std::fprintf(stderr, "wildclan: %s\n", error.c_str());
        exit_code_ = 1;
        return;
    }
    std::printf("screenshot %s after %lld frames; texts on screen:", options_.screenshot.c_str(), frame_);
    // Under a full-screen ad nothing of the game's UI is drawn.
    const bool game_on_screen = !engine_->screen_held();
    if (game_on_screen)
        for (const std::string& text : ui_->texts()) std::printf(" \"%s\"", text.c_str());
    std::printf("; pictures over creatures:");
    if (game_on_screen)
        for (Vec2 size : ui_->world_pictures()) std::printf(" %.0fx%.0f", size.x, size.y);
    std::printf("\n");
    print_window_layout(window_, game_on_screen ? ui_->controls() : std::vector<UiRenderer::DrawnControl>{});
}

int WindowGame::finish() {
    for (const std::string& path : options_.dumps) {
        if (GameObject* object = engine_->world.find(path)) std::printf("%s", describe_object(*engine_, *object).c_str());
        else std::printf("--dump: no object \"%s\"\n", path.c_str());
    }
    if (pad_) SDL_GameControllerClose(pad_);
    if (options_.fps_log) {
        std::printf("%s\n%s\n", frame_times_.format().c_str(), frame_times_.format_slowest(5).c_str());
        std::printf("the 3D view drawn at %.2f of the window's pixels at the end\n", renderer_.resolution_scale());
    }
    if (player_) {
        std::printf("%s\n", player_->result(exit_code_).c_str());
        std::fflush(stdout);
        return exit_code_;
    }
    if (bot_)
        exit_code_ = report_autoplay(*bot_, *engine_,
                                     std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count());
    std::fflush(stdout);
    return exit_code_;
}

// Out of sight the game pauses as its pause panel does (the player comes back to the panel, not
// to a fight that went on), lets go of every control, and writes what is stored.
void WindowGame::hidden() {
    if (replay_ || fixed_step_) return;
    controls_->release_all();
    pointers_->release_all();
    call_handler(engine_->world, "Onclick_Pause");
    engine_->prefs.commit();
    engine_->analytics.commit();
    engine_->prefs.flush();
}

// Back in sight the clock starts again from now: the time away is no game time.
void WindowGame::shown() { last_ = std::chrono::steady_clock::now(); }

// "where PATH": the object's place on the screen in window coordinates (from the top left), or
// "none"; "dump PATH": the object as --dump prints it; "scene": the active scene's name; "ad": the
// place of a full-screen ad's close control, or "none" while no such ad shows; "pref KEY": the
// stored value, or "none"; "notices": what the window tells the player (the store's trouble), a line each.
std::string WindowGame::answer(const std::string& question) {
    auto space = question.find(' ');
    std::string verb = question.substr(0, space);
    std::string path = space == std::string::npos ? "" : question.substr(space + 1);
    if (verb == "scene") return engine_->scenes.active_name();
    if (verb == "ad") {
        if (!ad_close_) return "none";
        char text[64];
        std::snprintf(text, sizeof text, "%.1f %.1f", ad_close_->x, ad_close_->y);
        return text;
    }
    GameObject* object = path.empty() ? nullptr : engine_->world.find(path);
    if (verb == "where") {
        std::optional<Vec2> at = object && object->active_in_hierarchy() ? screen_place(*object, window_.height())
                                                                         : std::nullopt;
        if (!at) return "none";
        char text[64];
        std::snprintf(text, sizeof text, "%.1f %.1f", at->x, float(window_.height()) - at->y);
        return text;
    }
    if (verb == "dump") return object ? describe_object(*engine_, *object) : "none";
    if (verb == "pref") {
        auto it = engine_->prefs.values().find(path);
        if (it == engine_->prefs.values().end()) return "none";
        return std::visit(
            [](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
                else return std::to_string(v);
            },
            it->second);
    }
    if (verb == "notices") {
        std::string lines;
        for (const std::string& line : player_notices(*engine_)) lines += line + "\n";
        return lines;
    }
    return "unknown question \"" + verb + "\"";
}

}  // namespace

int run_window(const Options& options) {
    auto game = std::make_unique<WindowGame>(options);
    if (std::optional<int> code = game->start()) return *code;
    return run_frame_loop(std::move(game));
}

}  // namespace wc
