#pragma once
// The mouse and the fingers on the window, each a pointer of its own, routed by where it went
// down: onto a control of the UI (which then follows that pointer until it lifts) or onto the 3D
// view, as a raw touch of the input layer (the look drag, a tap on a creature). Several fingers
// thus hold the stick, drag the view and press buttons at once.
//
// SDL also reports the first finger as the mouse; those copies are dropped, so a finger is one
// pointer, never two. The mouse is pointer 0 (the input layer's one touch, as ever); fingers are
// 1 and up, the lowest free number when one goes down.
#include <SDL_events.h>

#include <map>

namespace wc {

class Input;
class UiRenderer;

// The window's picture in drawable pixels, and drawable pixels per window unit (SDL's mouse events
// are in window units, above 1 on a high-density screen or a browser's pixel ratio).
struct PointerSpace {
    int width = 0, height = 0;
    float pixel_ratio = 1;
};

class WindowPointers {
public:
    WindowPointers(UiRenderer& ui, Input& input) : ui_(ui), input_(input) {}

    // True when the event was a pointer's (taken here, or a copy of a finger dropped). With
    // `held` (a full-screen ad has the screen) nothing new goes down.
    bool handle(const SDL_Event& event, const PointerSpace& space, bool held);
    // Every pointer lets go (focus lost, the screen taken by an ad).
    void release_all();
    bool any_held() const { return !pointers_.empty(); }
    // Whether a finger has touched the window in this run (a touch screen, not only a mouse).
    bool fingers_seen() const { return fingers_seen_; }

private:
    struct Pointer {
        bool on_ui;  // went down on a control
    };
    void down(int number, float x, float y, const PointerSpace& space);
    void move(int number, float x, float y, const PointerSpace& space);
    void up(int number, float x, float y, const PointerSpace& space);
    int finger_number(SDL_FingerID id, bool going_down);

    UiRenderer& ui_;
    Input& input_;
    std::map<int, Pointer> pointers_;      // held, by number
    std::map<SDL_FingerID, int> fingers_;  // SDL's finger ids of the held fingers
    bool fingers_seen_ = false;
};

}  // namespace wc
