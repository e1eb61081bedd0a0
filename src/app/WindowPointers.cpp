/*
 * Turns SDL mouse and finger events into numbered pointers and hands each to the UI or to the
 * input layer. handle() brings positions to drawable pixels and picks the number; down() settles
 * the route, which move() and up() follow until the pointer lifts. Those two ignore a number
 * missing from pointers_, so motion without a press, or after release_all(), does nothing.
 */
#include "app/WindowPointers.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/UiRenderer.h"

namespace wc {

namespace {

constexpr int kMouse = 0;

}  // namespace

// A known finger keeps its number; an unknown one gets a number only when going down, else -1.
// With 1 and 3 taken, the next finger gets 2.
int WindowPointers::finger_number(SDL_FingerID id, bool going_down) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    if (!going_down) return -1;
    int number = kMouse + 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& held) { return held.second == number; })) ++number;
    fingers_[id] = number;
    return number;
}

bool WindowPointers::handle(const SDL_Event& event, const PointerSpace& space, bool held) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            float x = float(event.button.x) * space.pixel_ratio, y = float(event.button.y) * space.pixel_ratio;
            // A release passes even while held is set, so a press begun earlier can still end.
            if (event.type == SDL_MOUSEBUTTONUP) up(kMouse, x, y, space);
            else if (!held) down(kMouse, x, y, space);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            move(kMouse, float(event.motion.x) * space.pixel_ratio, float(event.motion.y) * space.pixel_ratio, space);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A finger's place comes as a share of the window's width and height.
            float x = event.tfinger.x * float(space.width), y = event.tfinger.y * float(space.height);
            // While held is set a new finger gets no number, so its later motion and lift are
            // taken as handled but move nothing.
            bool going_down = event.type == SDL_FINGERDOWN && !held;
            int number = finger_number(event.tfinger.fingerId, going_down);
            if (number < 0) return true;
            if (event.type == SDL_FINGERDOWN) {
                fingers_seen_ = true;
                if (going_down) down(number, x, y, space);
            } else if (event.type == SDL_FINGERMOTION) {
                move(number, x, y, space);
            } else {
                up(number, x, y, space);
                fingers_.erase(event.tfinger.fingerId);
            }
            return true;
        }
        default: return false;
    }
}

void WindowPointers::down(int number, float x, float y, const PointerSpace& space) {
    // A second press of a held number first lifts the old one, so its control or touch is not left
    // down when the route is chosen anew.
    if (pointers_.count(number)) up(number, x, y, space);
    bool on_ui = ui_.control_at(x, y);
    pointers_[number] = {on_ui};
    // The UI counts y from the top, the input layer from the bottom: at a height of 720, y = 100
    // becomes 620.
    if (on_ui) ui_.pointer_down(number, x, y);
    else input_.set_touch(number, Vec2(x, float(space.height) - y));
}

void WindowPointers::move(int number, float x, float y, const PointerSpace& space) {
    auto it = pointers_.find(number);
    if (it == pointers_.end()) return;
    if (it->second.on_ui) ui_.pointer_move(number, x, y);
    else input_.set_touch(number, Vec2(x, float(space.height) - y));
}

void WindowPointers::up(int number, float x, float y, const PointerSpace&) {
    auto it = pointers_.find(number);
    if (it == pointers_.end()) return;
    if (it->second.on_ui) ui_.pointer_up(number, x, y);
    else input_.release_touch(number);
    pointers_.erase(it);
}

void WindowPointers::release_all() {
    // A finger still on the screen loses its number here and must go down again to count.
    ui_.release_pointers();
    input_.release_all_touches();
    pointers_.clear();
    fingers_.clear();
}

}  // namespace wc
