#pragma once
// The touch-control layer: named virtual axes and buttons, keys and raw touches.
// Feeds (on-screen controls, the keyboard, scenarios, the bot) write into it at any time;
// each frame's input step latches what went down or up since the last frame.
//
// Raw touches are the fingers on the 3D view (a finger on an on-screen control is the control's),
// each its own, named by a finger number: the mouse and the scenarios' one touch are finger 0. A
// frame's touches are in the order they went down, so touch 0 is the finger held longest.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Journal.h"
#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace wc {

class Input : public System {
public:
    explicit Input(Engine& engine);

    // Reading, as game code does.
    float axis(const std::string& name) const;
    bool button(const std::string& name) const;       // held
    bool button_down(const std::string& name) const;  // went down this frame
    bool button_up(const std::string& name) const;    // went up this frame
    bool key(const std::string& name) const;
    bool key_down(const std::string& name) const;
    bool key_up(const std::string& name) const;
    int touch_count() const { return int(touches_.size()); }
    Vec2 touch_position(int index) const;  // pixels, origin bottom-left
    bool touch_began(int index) const;     // this touch started this frame
    int touch_finger(int index) const;     // the finger number it was fed with

    // The layer's virtual axes ("Horizontal", "Vertical") and buttons ("Jump", "Fire1"): a feed or a
    // reader naming another is a mistake.
    static bool has_axis(const std::string& name);
    static bool has_button(const std::string& name);

    // Feeding.
    void set_axis(const std::string& name, float value);
    void set_button(const std::string& name, bool down);
    void set_key(const std::string& name, bool down);
    // A finger on the 3D view at `position`, held until it is released.
    void set_touch(int finger, Vec2 position);
    void release_touch(int finger);
    void set_touch(Vec2 position) { set_touch(0, position); }
    void release_touch() { release_touch(0); }
    void release_all_touches();
    void clear();

    // Whether the player's last input came from a gamepad, so prompts may name its buttons. Only
    // what is shown depends on it: it is not part of the game's input.
    void set_gamepad_last(bool gamepad) { gamepad_last_ = gamepad; }
    bool gamepad_last() const { return gamepad_last_; }

    void begin_frame_input() override;

private:
    struct Switch {
        bool fed = false;      // latest state from the feeds
        bool held = false;     // state latched for this frame
        bool pressed = false;  // went down since the last latch (kept even if it went up again)
        bool released = false;
        bool down_this_frame = false;
        bool up_this_frame = false;
    };
    struct Touch {
        int finger;
        Vec2 position;
        bool began;
    };
    // A finger as the feeds left it: held, and whether it went down since the last latch (a tap
    // between two frames still shows for one frame).
    struct Finger {
        int finger;
        Vec2 position;
        bool held;
        bool fresh;
    };
    // kTouch and kRelease are finger 0's, as recordings made before several fingers keep them.
    enum Feed : uint8_t { kAxis = 1, kButton, kKey, kTouch, kRelease, kClear, kFingerTouch, kFingerRelease };
    // Replays one recorded feed.
    void replay(Journal::Reader& r);
    static void feed(Switch& s, bool down);
    static void latch(Switch& s);
    static const Switch* find(const std::map<std::string, Switch>& m, const std::string& name);

    Engine& engine_;
    Journal::Channel channel_;
    std::map<std::string, float> axes_;
    std::map<std::string, Switch> buttons_;
    std::map<std::string, Switch> keys_;
    Finger* find_finger(int finger);
    std::vector<Finger> fingers_;  // in the order they went down
    std::vector<Touch> touches_;
    bool gamepad_last_ = false;
};

}  // namespace wc
