#pragma once
// Draws the UI model with Dear ImGui and lets the pointer use its controls. Screen canvases are
// stretched from their reference size to the window; world canvases (health bars) hang at their
// object's place, face the camera and shrink with distance.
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

    // Inside an ImGui frame: draws every active canvas and runs the pointer over its controls.
    void draw(const World& world, const RenderView& main_view, int width, int height);
    // Whether a pointer going down at `pixel` (origin top-left) lands on a control drawn last frame;
    // presses elsewhere are raw touches on the 3D view.
    bool control_at(float x, float y) const;
    // The texts drawn in the last frame, in drawing order.
    const std::vector<std::string>& texts() const { return texts_; }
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

    void draw_canvas(const Canvas& canvas, const Mapping& map);
    void draw_object(const GameObject& object, const Mapping& map);
    void draw_text(const GameObject& object, const Box& box, float scale);
    void draw_edge_glow(const EdgeGlow& glow, const Box& box);
    void draw_icon(const Icon& icon, const Box& box, float scale);
    void draw_input_field(InputField& field, const Box& box, float scale);
    void run_pointer();

    TextureCache& textures_;
    std::vector<Hit> hits_, last_hits_;
    std::vector<std::string> texts_;
    std::vector<Vec2> world_pictures_;
    bool in_world_ = false;
    Ref<Button> pressed_;
    Ref<Slider> dragged_;
    Ref<OnScreenStick> stick_;
    Mapping stick_map_{};
    Ref<OnScreenButton> held_button_;
    Ref<InputField> editing_;
    std::string edit_buffer_;
};

}  // namespace wc
