/*
 * Paints the canvases of a World into ImGui's background draw list and turns queued pointer events
 * into presses, drags and clicks on the controls it has just painted. draw() walks each canvas's
 * object tree, and draw_object() adds an entry to hits_ for what can be touched, in painting
 * order, so the last match under a finger is the topmost. Only then does run_pointers() work
 * through the queue, which ties events to the current layout. grabs_ outlives the frame and
 * remembers which pointer holds which control, while last_hits_ answers questions between draws.
 * draw() has to run inside an ImGui frame.
 */
#include "platform/render/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EdgeGlow.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace wc {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kWorldCanvasMaxDistance = 80;  // metres; bars further away would be specks

// `alpha` multiplies the colour's own alpha, so a half-clear colour at 0.5 comes out at a quarter.
ImU32 to_imgui(Color c, float alpha = 1) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alpha)); }

// The font baked nearest above `pixels` (the front end bakes a ladder of sizes), so glyphs are
// shrunk a little rather than blown up or shrunk a lot, which blurs or breaks them.
ImFont* font_for(float pixels) {
    ImFont* best = ImGui::GetFont();
    for (ImFont* font : ImGui::GetIO().Fonts->Fonts) {
        // A font up to 5% too small still counts as fitting. With sizes 16, 24 and 32 baked, 25
        // pixels needs at least 23.75, so 24 is taken and not 32. When none fits, the second half
        // of the test below picks the largest.
        bool fits = font->FontSize >= pixels * 0.95f, best_fits = best->FontSize >= pixels * 0.95f;
        if ((fits && (!best_fits || font->FontSize < best->FontSize)) ||
            (!fits && !best_fits && font->FontSize > best->FontSize))
            best = font;
    }
    return best;
}

// Splits `text` into lines no wider than `width` at `size` pixels, breaking at spaces.
std::vector<std::string> wrap(const std::string& text, ImFont* font, float size, float width) {
    // The result has at least one line: empty text gives one empty line, and so does the end of a
    // text that closes with a newline.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t newline = text.find('\n', start);
        std::string paragraph = text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        std::string line;
        size_t i = 0;
        while (i <= paragraph.size()) {
            size_t space = paragraph.find(' ', i);
            std::string word = paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
            std::string candidate = line.empty() ? word : line + " " + word;
            // The test on `line` lets the first word in at any width, so a word wider than the box
            // stays whole and overhangs instead of leaving an empty line before it.
            if (!line.empty() && font->CalcTextSizeA(size, FLT_MAX, 0, candidate.c_str()).x > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            if (space == std::string::npos) break;
            i = space + 1;
        }
        lines.push_back(line);
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
    return lines;
}

}  // namespace

UiRenderer::Box UiRenderer::Mapping::box(Vec2 min, Vec2 max) const {
    // Canvas y runs up and screen y runs down, so the canvas top (max.y) becomes y0. With origin
    // (0, 600) and scale 2, the rect (10, 20) to (110, 70) becomes x 20 to 220 and y 460 to 560.
    return {origin_x + min.x * scale_x, origin_y - max.y * scale_y, origin_x + max.x * scale_x, origin_y - min.y * scale_y};
}

// Pictures count as well as controls, so a touch on a bare panel is also the UI's. The answer
// comes from the last finished draw().
bool UiRenderer::control_at(float x, float y) const {
    return std::any_of(last_hits_.begin(), last_hits_.end(), [&](const Hit& h) { return h.box.contains(x, y); });
}

std::vector<UiRenderer::DrawnControl> UiRenderer::controls() const {
    std::vector<DrawnControl> drawn;
    for (const Hit& h : last_hits_) {
        // Plain pictures are recorded with a null control and have no place in this list.
        if (!h.control) continue;
        std::string path;
        // Climbs from the control to the root and puts each name in front, which gives paths like
        // "/Hud/Panel/Ok".
        for (const Transform* t = &h.control->transform(); t; t = t->parent()) path = "/" + t->game_object().name() + path;
        drawn.push_back({path, h.box.x0, h.box.y0, h.box.x1, h.box.y1});
    }
    return drawn;
}

void UiRenderer::draw(const World& world, const RenderView& view, int width, int height) {
    hits_.clear();
    texts_.clear();
    world_pictures_.clear();
    std::vector<Canvas*> canvases = world.find_objects_of_type<Canvas>();
    // Nested canvases are drawn by their outer canvas's walk.
    std::erase_if(canvases, [](Canvas* c) {
        // The search starts at the parent, so a canvas does not find itself and count as nested.
        const Transform* parent = c->transform().parent();
        return !c->enabled() || (parent && parent->game_object().get_component_in_parent<Canvas>());
    });

    // World canvases first, far to near, so the HUD stays on top and near bars cover far ones.
    Mat4 view_projection = view.projection * view.view;
    std::vector<std::pair<float, Canvas*>> in_world;
    for (Canvas* c : canvases) {
        if (!c->world_space) continue;
        Vec4 clip = view_projection * Vec4(c->transform().position(), 1);
        // For a perspective projection clip.w is the distance along the view direction. The lower
        // bound drops canvases behind or almost at the camera, where the division by it further
        // down would mirror the position or blow it up.
        if (clip.w > 0.1f && clip.w < kWorldCanvasMaxDistance) in_world.push_back({clip.w, c});
    }
    std::sort(in_world.begin(), in_world.end(), [](auto& a, auto& b) { return a.first > b.first; });
    // Bars over creatures take no touches: a tap on a creature is the 3D view's.
    const size_t screen_hits = hits_.size();
    in_world_ = true;
    for (auto& [depth, c] : in_world) {
        Vec4 clip = view_projection * Vec4(c->transform().position(), 1);
        Vec2 ndc = Vec2(clip) / clip.w;
        // projection[1][1] is the cotangent of half the vertical field of view. At 90 degrees it
        // is 1, so in a view 600 pixels high a metre at depth 10 covers 1 * 600 * 0.5 / 10 = 30
        // pixels.
        float pixels_per_metre = view.projection[1][1] * float(view.height) * 0.5f / depth;
        float centre_x = float(view.x) + (ndc.x * 0.5f + 0.5f) * float(view.width);
        // The view's y counts from the window's bottom and ImGui's from the top, hence the
        // subtraction from the window height.
        float centre_y = float(height) - (float(view.y) + (ndc.y * 0.5f + 0.5f) * float(view.height));
        Vec2 half = c->world_size * 0.5f * pixels_per_metre;
        // A Mapping starts at the canvas's lower left corner, which on screen is left of the
        // centre and below it (larger y).
        draw_canvas(*c, {centre_x - half.x, centre_y + half.y, pixels_per_metre, pixels_per_metre});
    }
    hits_.resize(screen_hits);
    in_world_ = false;

    std::vector<Canvas*> screen;
    for (Canvas* c : canvases)
        if (!c->world_space) screen.push_back(c);
    // A higher sort_order is painted later, so it lies on top and is also tried first by press().
    // Equal orders keep the order in which they were found, so they do not swap places between
    // frames.
    std::stable_sort(screen.begin(), screen.end(), [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
    for (Canvas* c : screen) {
        float scale = canvas_scale(*c, height);
        // The origin is the window's lower left corner, so canvas (0, 0) lands at y = height.
        draw_canvas(*c, {0, float(height), scale, scale});
    }
    // Has to follow the painting, because press(), move() and lift() look controls up in hits_.
    // What a press changes is therefore seen in the next draw().
    run_pointers();
    last_hits_ = hits_;
}

void UiRenderer::draw_canvas(const Canvas& canvas, const Mapping& map) { draw_object(canvas.game_object(), map); }

void UiRenderer::draw_object(const GameObject& object, const Mapping& map) {
    // Returning here leaves out the children too, so an inactive object hides its whole subtree
    // and takes no touches.
    if (!object.active_in_hierarchy()) return;
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    Rect rect;
    if (auto* rt = object.get_component<RectTransform>()) rect = rt->canvas_rect();
    else if (auto* canvas = object.get_component<Canvas>()) rect = {Vec2(0), canvas->size()};
    Box box = map.box(rect.min, rect.max);
    float scale = map.scale_y;

    auto* image = object.get_component<Image>();
    if (image && image->enabled()) {
        // A texture of 0 is no error: the part is then filled with the plain colour below.
        unsigned texture = textures_.get(image->texture);
        float fill = image->fill_amount();
        Box part = box;
        ImVec2 uv0(0, 1), uv1(1, 0);  // texture rows run from the bottom
        switch (image->fill_method) {
            case Image::FillMethod::Horizontal:
                // The box and the texture are cut by the same share, so the picture is uncovered
                // rather than squeezed. A box from x 100 to 300 at fill 0.25 ends at 150 and shows
                // the left quarter of the texture.
                part.x1 = box.x0 + (box.x1 - box.x0) * fill;
                uv1.x = fill;
                break;
            case Image::FillMethod::Vertical:
                // Fills from the bottom up: a box from y 100 to 200 at fill 0.25 starts at 175,
                // and its top edge samples the texture at v = 0.25.
                part.y0 = box.y1 - (box.y1 - box.y0) * fill;
                uv0.y = fill;
                break;
            case Image::FillMethod::Radial: {
                if (fill <= 0) break;
                ImVec2 centre((box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f);
                float radius = std::min(box.x1 - box.x0, box.y1 - box.y0) * 0.5f;
                draw->PathLineTo(centre);
                // Screen y runs down, so growing angles turn clockwise. The arc starts at twelve
                // o'clock, and a fill of 0.25 ends at three o'clock.
                draw->PathArcTo(centre, radius, -kPi / 2, -kPi / 2 + 2 * kPi * fill, 32);
                draw->PathFillConvex(to_imgui(image->color));
                part.x1 = part.x0;  // drawn already
                break;
            }
            case Image::FillMethod::None: break;
        }
        if (image->track.a > 0 && image->fill_method != Image::FillMethod::None)
            draw->AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1), to_imgui(image->track));
        // A picture takes the touches that land on it, so nothing under a panel is pressed through it.
        if (image->color.a > 0) hits_.push_back({box, nullptr, map});
        // Records the full box, whatever share of it the fill shows.
        if (in_world_) world_pictures_.push_back({box.x1 - box.x0, box.y1 - box.y0});
        // A part cut down to nothing, as with a horizontal fill of 0, is not drawn at all.
        if (part.x1 > part.x0 && part.y1 > part.y0) {
            if (texture)
                draw->AddImage(ImTextureID(uintptr_t(texture)), ImVec2(part.x0, part.y0), ImVec2(part.x1, part.y1), uv0, uv1,
                               to_imgui(image->color));
            else draw->AddRectFilled(ImVec2(part.x0, part.y0), ImVec2(part.x1, part.y1), to_imgui(image->color));
        }
    }

    if (auto* glow = object.get_component<EdgeGlow>(); glow && glow->enabled()) draw_edge_glow(*glow, box);
    // The button's hit goes in after that of its own picture, so press() meets the button first. A
    // button that accepts no input adds none, but its picture still stops the touch.
    if (auto* button = object.get_component<Button>(); button && button->enabled()) {
        if (!image)
            draw->AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1), to_imgui(ui_style::kButtonFill), 6 * scale);
        if (button->pressed())
            draw->AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1), IM_COL32(0, 0, 0, 70), 6 * scale);
        if (button->accepts_input()) hits_.push_back({box, button, map});
    }
    if (auto* slider = object.get_component<Slider>(); slider && slider->enabled()) {
        float t = slider->normalized_value();
        // The bar is 30% of the box's height and at least 6 pixels thick. In a box 40 pixels high,
        // half is 6 and the knob's radius is 13.2; the whole box takes the touch, not just the
        // knob.
        float mid = (box.y0 + box.y1) * 0.5f, half = std::max(3.0f, (box.y1 - box.y0) * 0.15f);
        float knob_x = box.x0 + (box.x1 - box.x0) * t;
        draw->AddRectFilled(ImVec2(box.x0, mid - half), ImVec2(box.x1, mid + half), IM_COL32(40, 40, 48, 220), half);
        draw->AddRectFilled(ImVec2(box.x0, mid - half), ImVec2(knob_x, mid + half), IM_COL32(240, 190, 60, 255), half);
        draw->AddCircleFilled(ImVec2(knob_x, mid), half * 2.2f, IM_COL32(250, 250, 250, 255));
        if (slider->accepts_input()) hits_.push_back({box, slider, map});
    }
    if (auto* pad = object.get_component<OnScreenButton>(); pad && pad->enabled()) {
        if (!image)
            draw->AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1), to_imgui(ui_style::kPadFill), 8 * scale);
        if (pad->held())
            draw->AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1), IM_COL32(0, 0, 0, 70), 8 * scale);
        hits_.push_back({box, pad, map});
    }
    if (auto* stick = object.get_component<OnScreenStick>(); stick && stick->enabled()) {
        ImVec2 centre((box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f);
        float radius = std::min(box.x1 - box.x0, box.y1 - box.y0) * 0.5f;
        Vec2 v = stick->value();
        if (!image) draw->AddCircleFilled(centre, radius, IM_COL32(20, 20, 30, 90), 40);
        draw->AddCircle(centre, radius, IM_COL32(255, 255, 255, 140), 40, 2 * scale);
        // The stick's y points up, so it is subtracted. The knob travels 0.6 of the radius and is
        // 0.4 of it in size, so at a deflection of 1 its edge just meets the ring.
        draw->AddCircleFilled(ImVec2(centre.x + v.x * radius * 0.6f, centre.y - v.y * radius * 0.6f), radius * 0.4f,
                              IM_COL32(240, 240, 240, stick->held() ? 230 : 160), 32);
        hits_.push_back({box, stick, map});
    }
    if (auto* field = object.get_component<InputField>(); field && field->enabled()) draw_input_field(*field, box, scale);
    if (auto* text = object.get_component<Text>(); text && text->enabled()) draw_text(object, box, scale);

    if (auto* icon = object.get_component<Icon>(); icon && icon->enabled()) draw_icon(*icon, box, scale);

    // Children come after everything on their parent, so they cover it and are found before it by
    // press(). They share its map because their rects are already in the canvas's own units.
    for (const Transform* child : object.transform().children()) draw_object(child->game_object(), map);
}

void UiRenderer::draw_icon(const Icon& icon, const Box& box, float scale) {
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    ImU32 color = to_imgui(icon.color);
    float cx = (box.x0 + box.x1) * 0.5f, cy = (box.y0 + box.y1) * 0.5f;
    // The shapes below are laid out in fractions of s around the centre, with y running down;
    // Frame alone follows the box itself. Taking the smaller side keeps them undistorted in an
    // oblong box.
    float s = std::min(box.x1 - box.x0, box.y1 - box.y0) * 0.8f;
    switch (icon.shape) {
        case Icon::Shape::Lock:
            // From pi to 2 pi is the upper half of the circle, since y runs down. The body drawn
            // next covers the ends of this shackle.
            draw->PathArcTo(ImVec2(cx, cy - s * 0.05f), s * 0.22f, kPi, 2 * kPi, 12);
            draw->PathStroke(color, 0, s * 0.1f);
            draw->AddRectFilled(ImVec2(cx - s * 0.35f, cy - s * 0.05f), ImVec2(cx + s * 0.35f, cy + s * 0.45f), color,
                                s * 0.08f);
            draw->AddCircleFilled(ImVec2(cx, cy + s * 0.17f), s * 0.07f, IM_COL32(0, 0, 0, 200), 12);
            break;
        case Icon::Shape::Check: {
            ImVec2 points[] = {{cx - s * 0.38f, cy}, {cx - s * 0.1f, cy + s * 0.28f}, {cx + s * 0.4f, cy - s * 0.32f}};
            draw->AddPolyline(points, 3, color, 0, s * 0.14f);
            break;
        }
        case Icon::Shape::Frame:
            draw->AddRect(ImVec2(box.x0 - 3 * scale, box.y0 - 3 * scale), ImVec2(box.x1 + 3 * scale, box.y1 + 3 * scale),
                          color, 6 * scale, 0, 4 * scale);
            break;
        case Icon::Shape::Heart:
            draw->AddCircleFilled(ImVec2(cx - s * 0.2f, cy - s * 0.12f), s * 0.24f, color, 16);
            draw->AddCircleFilled(ImVec2(cx + s * 0.2f, cy - s * 0.12f), s * 0.24f, color, 16);
            draw->AddTriangleFilled(ImVec2(cx - s * 0.43f, cy - s * 0.04f), ImVec2(cx + s * 0.43f, cy - s * 0.04f),
                                    ImVec2(cx, cy + s * 0.45f), color);
            break;
        case Icon::Shape::Drumstick:
            draw->AddCircleFilled(ImVec2(cx + s * 0.12f, cy - s * 0.12f), s * 0.3f, color, 16);
            draw->AddLine(ImVec2(cx, cy), ImVec2(cx - s * 0.36f, cy + s * 0.36f), color, s * 0.14f);
            draw->AddCircleFilled(ImVec2(cx - s * 0.4f, cy + s * 0.3f), s * 0.09f, color, 8);
            draw->AddCircleFilled(ImVec2(cx - s * 0.3f, cy + s * 0.42f), s * 0.09f, color, 8);
            break;
        case Icon::Shape::Droplet:
            draw->AddCircleFilled(ImVec2(cx, cy + s * 0.14f), s * 0.3f, color, 16);
            draw->AddTriangleFilled(ImVec2(cx - s * 0.27f, cy + s * 0.02f), ImVec2(cx + s * 0.27f, cy + s * 0.02f),
                                    ImVec2(cx, cy - s * 0.48f), color);
            break;
        case Icon::Shape::Bolt: {
            // The zigzag is not convex, so it is put together from two triangles that overlap
            // around the centre.
            ImVec2 upper[] = {
                {cx + s * 0.15f, cy - s * 0.48f}, {cx - s * 0.3f, cy + s * 0.08f}, {cx + s * 0.05f, cy + s * 0.05f}};
            ImVec2 lower[] = {
                {cx - s * 0.05f, cy - s * 0.05f}, {cx + s * 0.3f, cy - s * 0.08f}, {cx - s * 0.15f, cy + s * 0.48f}};
            draw->AddTriangleFilled(upper[0], upper[1], upper[2], color);
            draw->AddTriangleFilled(lower[0], lower[1], lower[2], color);
            break;
        }
        case Icon::Shape::Coin:
            draw->AddCircleFilled(ImVec2(cx, cy), s * 0.45f, color, 20);
            draw->AddCircle(ImVec2(cx, cy), s * 0.3f, IM_COL32(0, 0, 0, 90), 20, s * 0.08f);
            break;
        case Icon::Shape::Star: {
            ImVec2 points[10];
            for (int i = 0; i < 10; ++i) {
                // Odd points are the notches at 0.22 and even ones the tips at 0.5, 36 degrees
                // apart, starting with a tip straight up.
                float r = (i % 2 ? 0.22f : 0.5f) * s, a = -kPi / 2 + float(i) * kPi / 5;
                points[i] = ImVec2(cx + std::cos(a) * r, cy + std::sin(a) * r);
            }
            // A star is not convex, so it is filled as ten triangles from the centre, two for each
            // tip. This loop takes the side towards the notch before the tip; for tip 0, (0 + 9) %
            // 10 wraps round to point 9.
            for (int i = 0; i < 10; i += 2) draw->AddTriangleFilled(ImVec2(cx, cy), points[(i + 9) % 10], points[i], color);
            for (int i = 0; i < 10; i += 2) draw->AddTriangleFilled(ImVec2(cx, cy), points[i], points[i + 1], color);
            break;
        }
        case Icon::Shape::Arrow: {
            // A head over a short shaft, pointing up before the turn; a dark rim keeps it seen on snow and sky.
            float a = icon.angle * kPi / 180, c = std::cos(a), n = std::sin(a);
            // Turns a point about the centre and scales it by s. A positive angle turns clockwise
            // on screen: at 90 degrees the tip (0, -0.5) lands at (0.5, 0), pointing right.
            auto turned = [&](float x, float y) { return ImVec2(cx + (x * c - y * n) * s, cy + (x * n + y * c) * s); };
            ImVec2 head[] = {turned(0, -0.5f), turned(0.42f, 0.05f), turned(-0.42f, 0.05f)};
            ImVec2 shaft[] = {turned(0.14f, 0.0f), turned(0.14f, 0.45f), turned(-0.14f, 0.45f), turned(-0.14f, 0.0f)};
            ImU32 rim = IM_COL32(0, 0, 0, 160);
            float width = std::max(1.0f, s * 0.06f);
            // Both rims go down before both fills, so the fills cover the rim lines where head and
            // shaft meet and the arrow reads as one shape.
            draw->AddPolyline(head, 3, rim, ImDrawFlags_Closed, width);
            draw->AddPolyline(shaft, 4, rim, ImDrawFlags_Closed, width);
            draw->AddConvexPolyFilled(shaft, 4, color);
            draw->AddConvexPolyFilled(head, 3, color);
            break;
        }
        case Icon::Shape::Pin: {
            // A round head over a point that touches the box's bottom: the spot it marks.
            ImVec2 centre(cx, cy - s * 0.18f);
            // The dark shape is painted first and slightly larger. The coloured head on top has
            // radius 0.29 against 0.34, which leaves a rim of 0.05 s.
            draw->AddCircleFilled(centre, s * 0.34f, IM_COL32(0, 0, 0, 160), 20);
            draw->AddTriangleFilled(ImVec2(cx - s * 0.3f, cy - s * 0.02f), ImVec2(cx + s * 0.3f, cy - s * 0.02f),
                                    ImVec2(cx, cy + s * 0.55f), IM_COL32(0, 0, 0, 160));
            draw->AddCircleFilled(centre, s * 0.29f, color, 20);
            draw->AddTriangleFilled(ImVec2(cx - s * 0.24f, cy - s * 0.02f), ImVec2(cx + s * 0.24f, cy - s * 0.02f),
                                    ImVec2(cx, cy + s * 0.47f), color);
            draw->AddCircleFilled(centre, s * 0.11f, IM_COL32(0, 0, 0, 150), 12);
            break;
        }
        case Icon::Shape::Dot:
            draw->AddCircleFilled(ImVec2(cx, cy), s * 0.5f, IM_COL32(0, 0, 0, 150), 16);
            draw->AddCircleFilled(ImVec2(cx, cy), s * 0.4f, color, 16);
            break;
        case Icon::Shape::None: break;
    }
}

void UiRenderer::draw_edge_glow(const EdgeGlow& glow, const Box& box) {
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    // The smaller side sets the depth for all four edges, so the glow is equally deep on each. A
    // box of 1600 by 900 with width 0.1 gives 90 pixels.
    float reach = std::min(box.x1 - box.x0, box.y1 - box.y0) * glow.width;
    auto edge = [&](float strength) { return to_imgui(glow.color, std::clamp(strength, 0.0f, 1.0f)); };
    // This is the glow's own colour at alpha 0, so only the opacity fades across the strip and the
    // tint stays the same.
    const ImU32 clear = to_imgui(glow.color, 0);
    // Each side fades from its edge inwards (corners: upper left, upper right, lower right, lower left).
    if (glow.left > 0)
        draw->AddRectFilledMultiColor(ImVec2(box.x0, box.y0), ImVec2(box.x0 + reach, box.y1), edge(glow.left), clear, clear,
                                      edge(glow.left));
    if (glow.right > 0)
        draw->AddRectFilledMultiColor(ImVec2(box.x1 - reach, box.y0), ImVec2(box.x1, box.y1), clear, edge(glow.right),
                                      edge(glow.right), clear);
    if (glow.top > 0)
        draw->AddRectFilledMultiColor(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y0 + reach), edge(glow.top), edge(glow.top),
                                      clear, clear);
    if (glow.bottom > 0)
        draw->AddRectFilledMultiColor(ImVec2(box.x0, box.y1 - reach), ImVec2(box.x1, box.y1), clear, clear,
                                      edge(glow.bottom), edge(glow.bottom));
}

void UiRenderer::draw_text(const GameObject& object, const Box& box, float scale) {
    const Text& text = *object.get_component<Text>();
    if (text.text.empty()) return;
    // The text is recorded whole, before wrapping, so its line breaks on screen do not show up in
    // texts_.
    texts_.push_back(text.text);
    float size = float(text.font_size) * scale;
    ImFont* font = font_for(size);
    // The wrapping width never falls below one font size, even when the box has no width.
    float width = std::max(box.x1 - box.x0, size);
    std::vector<std::string> lines = wrap(text.text, font, size, width);
    float line_height = size * 1.15f;
    // Centres the block of lines on the box. At size 20 a line takes 23 pixels, so two lines in a
    // box from y 100 to 200 start at 150 - 23 = 127. Text taller than the box overhangs equally
    // above and below.
    float y = (box.y0 + box.y1) * 0.5f - line_height * float(lines.size()) * 0.5f;
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    // Gives the left end of a line `w` pixels wide. The plate and the text both use it, so they
    // agree on where each line lies.
    auto line_x = [&](float w) {
        return text.alignment == Text::Align::Left    ? box.x0
               : text.alignment == Text::Align::Right ? box.x1 - w
                                                      : (box.x0 + box.x1 - w) * 0.5f;
    };
    if (backing_of(object).plate) {
        // Starts as an inverted range that the first line replaces; wrap() returns at least one
        // line, so the range is always set. The plate then spans from the leftmost start to the
        // rightmost end of the lines, not the whole box.
        float x0 = FLT_MAX, x1 = -FLT_MAX;
        for (const std::string& line : lines) {
            float w = font->CalcTextSizeA(size, FLT_MAX, 0, line.c_str()).x;
            x0 = std::min(x0, line_x(w));
            x1 = std::max(x1, line_x(w) + w);
        }
        float pad = size * 0.3f;
        draw->AddRectFilled(ImVec2(x0 - pad, y - pad * 0.4f),
                            ImVec2(x1 + pad, y + line_height * float(lines.size()) + pad * 0.4f),
                            to_imgui(ui_style::kTextPlate), pad);
    }
    for (const std::string& line : lines) {
        float w = font->CalcTextSizeA(size, FLT_MAX, 0, line.c_str()).x;
        float x = line_x(w);
        // A soft shadow keeps light text readable over the bright sky; dark text needs none.
        if (text.color.r + text.color.g + text.color.b > 1.5f)
            draw->AddText(font, size, ImVec2(x + scale * 1.5f, y + scale * 1.5f), IM_COL32(0, 0, 0, 110), line.c_str());
        draw->AddText(font, size, ImVec2(x, y), to_imgui(text.color), line.c_str());
        y += line_height;
    }
}

void UiRenderer::draw_input_field(InputField& field, const Box& box, float scale) {
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    // The letters take 55% of the box's height but at least 12 pixels: a box 40 high gives 22.
    float size = std::max(12.0f, (box.y1 - box.y0) * 0.55f);
    float pad = 8 * scale;
    if (!field.get_component<Image>())
        draw->AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1), to_imgui(ui_style::kFieldFill), 4 * scale);
    // The map stays empty because press() handles a field before it makes a grab, so nothing reads
    // it.
    if (field.accepts_input()) hits_.push_back({box, &field, {}});
    if (editing_ == &field) {
        ImGui::SetNextWindowPos(ImVec2(box.x0, box.y0));
        ImGui::SetNextWindowSize(ImVec2(box.x1 - box.x0, box.y1 - box.y0));
        ImGui::Begin("##edit", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
        ImGui::SetWindowFontScale(size / ImGui::GetFontSize() * ImGui::GetIO().FontGlobalScale);
        // Asked for in each frame of the edit, so typing reaches the field without a click inside
        // ImGui's window.
        ImGui::SetKeyboardFocusHere();
        ImGui::SetNextItemWidth(-1);
        // A field without a positive limit of its own gets 256 bytes.
        size_t limit = field.character_limit > 0 ? size_t(field.character_limit) : 256;
        // One byte more than the limit leaves room for the terminating zero that InputText writes.
        edit_buffer_.resize(limit + 1, '\0');
        bool done = ImGui::InputText("##text", edit_buffer_.data(), limit + 1, ImGuiInputTextFlags_EnterReturnsTrue);
        // Passes the text on in every frame, not just at the end, so the field already holds the
        // final text when end_edit() runs. c_str() stops at the first zero, which leaves out the
        // buffer's padding.
        field.edit_text(edit_buffer_.c_str());
        ImGui::End();
        if (done) {
            // Cleared before end_edit(), so whatever that call sets off finds no edit still open.
            editing_ = nullptr;
            field.end_edit();
        }
        return;
    }
    bool empty = field.text.empty();
    const std::string& shown = empty ? field.placeholder : field.text;
    // A placeholder is only a hint and is not reported among the texts shown.
    if (!empty) texts_.push_back(shown);
    float y = (box.y0 + box.y1 - size) * 0.5f;
    draw->AddText(font_for(size), size, ImVec2(box.x0 + pad, y),
                  to_imgui(empty ? ui_style::kFieldPlaceholder : ui_style::kFieldText), shown.c_str());
}

void UiRenderer::run_pointers() {
    // The queue is taken out first, so events added while controls react wait for the next draw
    // and cannot disturb this loop.
    std::vector<Event> events = std::move(events_);
    events_.clear();
    for (const Event& event : events) {
        // Looked up again for each event, because press() and lift() change grabs_ and would leave
        // an older iterator invalid. A move or an end without a grab is dropped.
        auto grab = std::find_if(grabs_.begin(), grabs_.end(), [&](const Grab& g) { return g.pointer == event.pointer; });
        if (event.kind == Event::Down) {
            // A press the front end never saw go up (the window lost it) ends first.
            if (grab != grabs_.end()) {
                Grab old = *grab;
                grabs_.erase(grab);
                lift(old, event.x, event.y, false);
            }
            press(event);
        } else if (grab != grabs_.end()) {
            if (event.kind == Event::Move) {
                move(*grab, event.x, event.y);
            } else {
                // Copied before the erase, which destroys the entry that lift() still needs.
                Grab done = *grab;
                grabs_.erase(grab);
                lift(done, event.x, event.y, true);
            }
        }
    }
}

void UiRenderer::press(const Event& event) {
    const float x = event.x, y = event.y;
    Component* target = nullptr;
    Mapping target_map{};
    // Goes backwards through the painting order, so the topmost entry wins. A picture ends the
    // search with a null target, which keeps the press from the controls beneath it.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->box.contains(x, y)) {
            target = it->control;
            target_map = it->map;
            break;
        }
    // A press anywhere but on the open field closes it, whether it lands on another control, a
    // bare panel or nothing at all.
    if (InputField* open = editing_.get(); open && open != target) {
        editing_ = nullptr;
        open->end_edit();
    }
    // A second finger on the held stick would move its centre under the first: it takes nothing.
    if (auto* stick = dynamic_cast<OnScreenStick*>(target); stick && stick->held()) return;
    if (auto* field = dynamic_cast<InputField*>(target)) {
        // A press on the field already being edited leaves the buffer alone, so the typing goes on
        // undisturbed.
        if (editing_ != field) {
            editing_ = field;
            edit_buffer_ = field->text;
            field->begin_edit();
        }
        return;
    }
    if (!target) return;
    // The grab keeps the map of the moment of the press, so a stick can be dragged in canvas units
    // even when the finger has left its box.
    Grab grab{event.pointer, target, target_map};
    if (auto* button = dynamic_cast<Button*>(target)) {
        // A second finger on a held button is recorded as a grab but does not press it again. The
        // check works here because this grab is not in the list yet.
        if (!grabbed_by_another(grab)) button->press();
    } else if (auto* stick = dynamic_cast<OnScreenStick*>(target)) {
        stick->press(target_map.to_canvas(x, y));
    } else if (auto* pad = dynamic_cast<OnScreenButton*>(target)) {
        pad->press();
    } else if (!dynamic_cast<Slider*>(target)) {
        return;
    }
    grabs_.push_back(grab);
    // Moves at once, so a slider jumps to the spot touched without waiting for a drag. Buttons are
    // not affected by move().
    move(grab, x, y);
}

void UiRenderer::move(const Grab& grab, float x, float y) {
    if (auto* slider = dynamic_cast<Slider*>(grab.control.get())) {
        // The slider's box is taken from this frame's hits, so a drag follows a slider that moves.
        // One that was not drawn, or accepts no input, has no hit and stays as it is.
        for (const Hit& h : hits_)
            if (h.control == slider) {
                // A box from x 100 to 300 touched at 150 gives t = 0.25, which is 2.5 on a range
                // of 0 to 10. Past the ends t is held at 0 or 1, and the floor of 1 pixel avoids
                // dividing by zero.
                float t = std::clamp((x - h.box.x0) / std::max(h.box.x1 - h.box.x0, 1.0f), 0.0f, 1.0f);
                slider->drag_to(slider->min_value + t * (slider->max_value - slider->min_value));
            }
    } else if (auto* stick = dynamic_cast<OnScreenStick*>(grab.control.get())) {
        stick->drag(grab.map.to_canvas(x, y));
    }
}

// Compares pointers as well, so a grab does not count itself, whether or not it is still in
// grabs_.
bool UiRenderer::grabbed_by_another(const Grab& grab) const {
    return std::any_of(grabs_.begin(), grabs_.end(),
                       [&](const Grab& g) { return g.pointer != grab.pointer && g.control == grab.control; });
}

// A control two fingers hold lets go with the last of them.
void UiRenderer::lift(const Grab& grab, float x, float y, bool click) {
    Component* control = grab.control.get();
    // Nothing is done for a control that no longer exists or that another finger still holds; the
    // last finger's lift then does the release.
    if (!control || grabbed_by_another(grab)) return;
    if (auto* stick = dynamic_cast<OnScreenStick*>(control)) {
        stick->release();
    } else if (auto* pad = dynamic_cast<OnScreenButton*>(control)) {
        pad->release();
    } else if (auto* button = dynamic_cast<Button*>(control)) {
        button->release();
        // The button is released in any case, but clicked only if the finger comes up inside its
        // box as drawn in this frame. Sliding off before lifting cancels the click, and a button
        // without a hit cannot be clicked.
        if (click)
            for (const Hit& h : hits_)
                if (h.control == button && h.box.contains(x, y)) {
                    button->click();
                    // Stops after one click, without looking at hits_ again once the click has
                    // run.
                    break;
                }
    }
}

void UiRenderer::release_pointers() {
    events_.clear();
    // The list is emptied before the lifts, so lift() finds no other finger holding a control and
    // lets each one go.
    std::vector<Grab> grabs = std::move(grabs_);
    grabs_.clear();
    // The position does not matter, because without a click lift() never reads it.
    for (const Grab& grab : grabs) lift(grab, 0, 0, false);
}

}  // namespace wc
