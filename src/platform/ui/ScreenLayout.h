#pragma once
// What the screen canvases show on the device's screen, laid out as the front end draws them:
// every visible control, text and picture with its box in pixels (origin top-left), in drawing
// order. A screen canvas keeps its reference height and takes the screen's width (down to 4:3), so
// controls keep their size on every screen shape and follow the edges they are anchored to.
//
// Texts carry what they are drawn on. A text with nothing solid under it (over the 3D view, where
// anything may be behind it) gets a dark plate, so it reads on a bright sky as on a dark forest.
#include <vector>

#include "platform/core/Math.h"

namespace wc {

class Canvas;
class GameObject;
class World;

struct ScreenBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, origin top-left
    bool contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    // Overlap of more than a hair: boxes that only touch at an edge do not overlap.
    bool overlaps(const ScreenBox& o) const {
        return x0 < o.x1 - 0.5f && o.x0 < x1 - 0.5f && y0 < o.y1 - 0.5f && o.y0 < y1 - 0.5f;
    }
};

// The colours the UI's own drawing adds.
namespace ui_style {
inline constexpr Color kButtonFill{0.16f, 0.17f, 0.2f, 0.9f};  // a button with no picture of its own
inline constexpr Color kPadFill{0.16f, 0.17f, 0.2f, 0.75f};    // an on-screen button with no picture
inline constexpr Color kFieldFill{0.98f, 0.98f, 0.98f, 1};     // a text field with no picture
inline constexpr Color kFieldText{0.08f, 0.08f, 0.08f, 1};
inline constexpr Color kFieldPlaceholder{0.35f, 0.35f, 0.35f, 1};
inline constexpr Color kTextPlate{0.04f, 0.05f, 0.07f, 0.62f};
inline constexpr float kSolidBacking = 0.8f;  // a backing covering less than this gets a plate
}  // namespace ui_style

// What lies under a text, from its canvas up: a colour and how much of what is behind it covers.
struct Backing {
    Color color{0, 0, 0, 0};
    bool plate = false;  // the front end draws a plate behind the text (included in `color`)
};

struct ScreenElement {
    enum class Kind { Control, Text, Picture };
    const GameObject* object = nullptr;
    Kind kind = Kind::Picture;
    ScreenBox box;
    Color color;      // a text's or a picture's colour
    Backing backing;  // texts: what they are drawn on
};

// A screen canvas's pixels per layout unit on a screen `height` pixels tall.
float canvas_scale(const Canvas& canvas, int height);
// What a text on `object` is drawn on (its own and its ancestors' pictures and fills, and the plate).
Backing backing_of(const GameObject& object);
// Every screen canvas's visible elements on the device's screen, in drawing order.
std::vector<ScreenElement> lay_out_screen(const World& world);

// Contrast ratio of two colours by relative luminance (1 to 21); a translucent backing is judged
// over the worse of black and white behind it.
double contrast_ratio(Color text, Color backing);
double worst_contrast(Color text, Color backing);

}  // namespace wc
