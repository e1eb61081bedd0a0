#pragma once
// Draws the UI model with Dear ImGui and lets the pointers use its controls. Screen canvases are
// stretched from their reference size to the window; world canvases (health bars) hang at their
// object's place, face the camera and shrink with distance.
//
// A pointer is the mouse or one finger: each is its own, so a thumb holds the stick while another
// holds a button or moves a slider. What a pointer went down on is its own until it goes up.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/DrawList.h"

namespace wc {

class Button;
class Canvas;
class Component;
class EdgeGlow;
class Icon;
class GameObject;
class InputField;
class OnScreenButton;
class OnScreenStick;
class Slider;
class TextureCache;
class World;

class UiRenderer {
public:
    explicit UiRenderer(TextureCache& textures) : textures_(textures) {}

    // Inside an ImGui frame: draws every active canvas and runs the pointers' events since the last
    // draw over its controls, in the order they came.
    void draw(const World& world, const RenderView& main_view, int width, int height);

    // The front end's pointer events, in pixels from the top left; `pointer` is its own number
    // for the mouse or a finger.
    void pointer_down(int pointer, float x, float y) { events_.push_back({Event::Down, pointer, x, y}); }
    void pointer_move(int pointer, float x, float y) { events_.push_back({Event::Move, pointer, x, y}); }
    void pointer_up(int pointer, float x, float y) { events_.push_back({Event::Up, pointer, x, y}); }
    // Every pointer lets go of what it holds, without clicking it (the screen was taken away).
    void release_pointers();
    // Whether a pointer going down at `pixel` (origin top-left) lands on a control drawn last frame;
    // presses elsewhere are raw touches on the 3D view.
    bool control_at(float x, float y) const;
    // The texts drawn in the last frame, in drawing order.
    const std::vector<std::string>& texts() const { return texts_; }
    // The screen's controls drawn in the last frame: their objects' paths and boxes in pixels
    // (origin top-left).
    struct DrawnControl {
        std::string path;
        float x0, y0, x1, y1;
    };
    std::vector<DrawnControl> controls() const;
    // The pixel sizes of the pictures drawn over creatures (world canvases) in the last frame.
    const std::vector<Vec2>& world_pictures() const { return world_pictures_; }

private:
    struct Box {
        float x0, y0, x1, y1;  // pixels, origin top-left
        bool contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    };
    struct Mapping {  // canvas units to pixels
        float origin_x, origin_y, scale_x, scale_y;
        Box box(Vec2 min, Vec2 max) const;
        Vec2 to_canvas(float x, float y) const { return {(x - origin_x) / scale_x, (origin_y - y) / scale_y}; }
    };
    struct Hit {
        Box box;
        Component* control;
        Mapping map;
    };
    struct Event {
        enum Kind { Down, Move, Up } kind;
        int pointer;
        float x, y;
    };
    // What a pointer holds from its press on: a button, a slider, the stick or a pad button.
    struct Grab {
        int pointer;
        Ref<Component> control;
        Mapping map;
    };

    void draw_canvas(const Canvas& canvas, const Mapping& map);
    void draw_object(const GameObject& object, const Mapping& map);
    void draw_text(const GameObject& object, const Box& box, float scale);
    void draw_edge_glow(const EdgeGlow& glow, const Box& box);
    void draw_icon(const Icon& icon, const Box& box, float scale);
    void draw_input_field(InputField& field, const Box& box, float scale);
    void run_pointers();
    void press(const Event& event);
    void move(const Grab& grab, float x, float y);
    void lift(const Grab& grab, float x, float y, bool click);
    bool grabbed_by_another(const Grab& grab) const;

    TextureCache& textures_;
    std::vector<Hit> hits_, last_hits_;
    std::vector<std::string> texts_;
    std::vector<Vec2> world_pictures_;
    bool in_world_ = false;
    std::vector<Event> events_;
    std::vector<Grab> grabs_;
    Ref<InputField> editing_;
    std::string edit_buffer_;
};

}  // namespace wc
