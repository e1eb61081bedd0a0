/*
 * Flattens the screen canvases into one list of boxes in drawing order, each text carrying the
 * colour behind it. lay_out_screen picks and sorts the canvases, then Walk goes down each object
 * tree and adds an object's own elements before its children's. For a text, backing_of climbs to
 * the nearest canvas and blends the fills from there back down. The contrast functions stand apart
 * from the walk and take any two colours.
 */
#include "platform/ui/ScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace wc {

namespace {

// `top` drawn over `below`.
Color over(Color top, Color below) {
    // The top layer covers its share and the lower one part of the rest: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75. mix divides by this sum, hence the zero check first.
    float a = top.a + below.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

// The fill an object's own drawing puts under its text, if any.
bool own_fill(const GameObject& object, Color& fill) {
    auto enabled = [&](auto* c) { return c && c->enabled(); };
    if (auto* image = object.get_component<Image>(); enabled(image)) {
        // A bar filled part way shows its track (or what is behind it) in the rest.
        if (image->fill_method != Image::FillMethod::None && image->fill_amount() < 1) {
            // With a clear track the result is false, and backing_of then ignores the colour
            // written here.
            fill = image->track;
            return image->track.a > 0;
        }
        fill = image->track.a > 0 ? over(image->color, image->track) : image->color;
        return true;
    }
    // Reached only without an enabled image, so a control with a picture does not get the built-in
    // fill as well.
    if (enabled(object.get_component<Button>())) fill = ui_style::kButtonFill;
    else if (enabled(object.get_component<OnScreenButton>())) fill = ui_style::kPadFill;
    else if (enabled(object.get_component<InputField>())) fill = ui_style::kFieldFill;
    else return false;
    return true;
}

double luminance(Color c) {
    // Undoes the sRGB curve, because the weights below apply to linear light.
    auto linear = [](float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

struct Walk {
    std::vector<ScreenElement>& out;
    float scale;
    float height;

    ScreenBox box(const Rect& r) const {
        // Canvas y grows upwards and pixel y downwards, so max.y becomes the top edge: at height
        // 720 and scale 2, y from 10 to 60 becomes 600 to 700.
        return {r.min.x * scale, height - r.max.y * scale, r.max.x * scale, height - r.min.y * scale};
    }

    void object(const GameObject& o) {
        // Returning here skips the whole subtree. An active object with neither a RectTransform
        // nor a canvas keeps a zero rect, yet its children are still visited.
        if (!o.active_in_hierarchy()) return;
        Rect rect;
        if (auto* rt = o.get_component<RectTransform>()) rect = rt->canvas_rect();
        else if (auto* canvas = o.get_component<Canvas>()) rect = {Vec2(0), canvas->size()};
        ScreenBox b = box(rect);
        auto enabled = [](auto* c) { return c && c->enabled(); };
        if (auto* image = o.get_component<Image>(); enabled(image) && image->color.a > 0)
            out.push_back({&o, ScreenElement::Kind::Picture, b, image->color, {}});
        // A sign hides nothing behind it, so it counts as a clear picture.
        if (auto* icon = o.get_component<Icon>(); enabled(icon) && icon->shape != Icon::Shape::None)
            out.push_back({&o, ScreenElement::Kind::Picture, b, Color{icon->color.r, icon->color.g, icon->color.b, 0}, {}});
        if (enabled(o.get_component<Button>()) || enabled(o.get_component<Slider>()) ||
            enabled(o.get_component<OnScreenButton>()) || enabled(o.get_component<OnScreenStick>()) ||
            enabled(o.get_component<InputField>()))
            out.push_back({&o, ScreenElement::Kind::Control, b, {}, {}});
        if (auto* field = o.get_component<InputField>(); enabled(field)) {
            bool empty = field->text.empty();
            if (!empty || !field->placeholder.empty())
                out.push_back({&o, ScreenElement::Kind::Text, b, empty ? ui_style::kFieldPlaceholder : ui_style::kFieldText,
                               backing_of(o)});
        }
        if (auto* text = o.get_component<Text>(); enabled(text) && !text->text.empty())
            out.push_back({&o, ScreenElement::Kind::Text, b, text->color, backing_of(o)});
        for (const Transform* child : o.transform().children()) object(child->game_object());
    }
};

}  // namespace

// The floor of 1 prevents a division by zero; 1080 pixels over 540 units gives 2.
float canvas_scale(const Canvas& canvas, int height) { return float(height) / std::max(canvas.size().y, 1.0f); }

Backing backing_of(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->transform().parent() ? &o->transform().parent()->game_object() : nullptr) {
        chain.push_back(o);
        if (o->get_component<Canvas>()) break;
    }
    auto rect_of = [](const GameObject& o, Rect& r) {
        auto* rt = o.get_component<RectTransform>();
        if (rt) r = rt->canvas_rect();
        return rt != nullptr;
    };
    Rect own;
    bool placed = rect_of(object, own);
    Backing backing;
    // The chain starts at the text's object, so it is read backwards: the outermost fill must be
    // laid down first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // A picture of an ancestor lies under the text only where its box covers the text's.
        Rect r;
        // The text's box is shrunk by half a unit on each side, so a picture 0.3 units short still
        // counts as covering it.
        if (placed && rect_of(**it, r) && !(r.contains(own.min + Vec2(0.5f)) && r.contains(own.max - Vec2(0.5f)))) continue;
        Color fill;
        if (own_fill(**it, fill)) backing.color = over(fill, backing.color);
    }
    // An on-screen button's fill alone covers 0.75, below the limit, so its text gets the plate
    // and ends at 0.62 + 0.75 * 0.38 = 0.905.
    if (backing.color.a < ui_style::kSolidBacking) {
        backing.color = over(ui_style::kTextPlate, backing.color);
        backing.plate = true;
    }
    return backing;
}

std::vector<ScreenElement> lay_out_screen(const World& world) {
    std::vector<Canvas*> screen;
    for (Canvas* c : world.find_objects_of_type<Canvas>()) {
        const Transform* parent = c->transform().parent();
        // A nested canvas is left out, since the walk of an enclosing screen canvas reaches it and
        // would list its elements twice.
        if (c->enabled() && !c->world_space && !(parent && parent->game_object().get_component_in_parent<Canvas>()))
            screen.push_back(c);
    }
    // A stable sort keeps canvases of equal sort_order in the order the world returned them.
    std::stable_sort(screen.begin(), screen.end(), [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
    std::vector<ScreenElement> out;
    int height = world.engine().device.screen_height;
    for (Canvas* c : screen) Walk{out, canvas_scale(*c, height), float(height)}.object(c->game_object());
    return out;
}

double contrast_ratio(Color text, Color backing) {
    // The 0.05 keeps black from giving a zero divisor: white on black is 1.05 / 0.05 = 21.
    double a = luminance(text) + 0.05, b = luminance(backing) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

double worst_contrast(Color text, Color backing) {
    auto on = [&](Color behind) {
        Color seen = over(backing, behind);
        return contrast_ratio(text, seen);
    };
    return std::min(on({0, 0, 0, 1}), on({1, 1, 1, 1}));
}

}  // namespace wc
