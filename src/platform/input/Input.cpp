/*
 * Collects feeds for axes, buttons, keys and touches, and turns them into the state game code
 * reads. A setter that changes something writes a journal entry and then updates the fed state;
 * replay reads such entries and makes the same calls again. begin_frame_input latches the switches
 * and rebuilds the touch list, so between frames those readings change only through clear, while
 * an axis shows its new value at once.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace wc {

// The setters do not check names against these lists; they store whatever name they are given.
bool Input::has_axis(const std::string& name) { return name == "Horizontal" || name == "Vertical"; }

bool Input::has_button(const std::string& name) { return name == "Jump" || name == "Fire1"; }

// The replay handler captures this, so the object must stay at its address for as long as the
// journal may call it.
Input::Input(Engine& engine)
    : engine_(engine), channel_(engine.journal.add_channel("input", [this](Journal::Reader& r) { replay(r); })) {}

// Each case must read its fields in the order and types the matching setter writes them.
void Input::replay(Journal::Reader& r) {
    switch (r.byte()) {
        case kAxis: {
            // Read in its own statement because the order in which function arguments are
            // evaluated is not fixed; the same goes for x before y in the touches.
            std::string name = r.text();
            set_axis(name, r.f32());
            break;
        }
        case kButton: {
            std::string name = r.text();
            set_button(name, r.byte() != 0);
            break;
        }
        case kKey: {
            std::string name = r.text();
            set_key(name, r.byte() != 0);
            break;
        }
        case kTouch: {
            float x = r.f32();
            set_touch(0, Vec2(x, r.f32()));
            break;
        }
        case kRelease: release_touch(0); break;
        case kFingerTouch: {
            int finger = int(r.varint());
            float x = r.f32();
            set_touch(finger, Vec2(x, r.f32()));
            break;
        }
        case kFingerRelease: release_touch(int(r.varint())); break;
        case kClear: clear(); break;
        default: break;
    }
}

// Looks up without inserting, which lets const readers use it. A name that was not fed gives null,
// and the readers turn that into false.
const Input::Switch* Input::find(const std::map<std::string, Switch>& m, const std::string& name) {
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

float Input::axis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

bool Input::button(const std::string& name) const {
    auto* s = find(buttons_, name);
    return s && s->held;
}
bool Input::button_down(const std::string& name) const {
    auto* s = find(buttons_, name);
    return s && s->down_this_frame;
}
bool Input::button_up(const std::string& name) const {
    auto* s = find(buttons_, name);
    return s && s->up_this_frame;
}
bool Input::key(const std::string& name) const {
    auto* s = find(keys_, name);
    return s && s->held;
}
bool Input::key_down(const std::string& name) const {
    auto* s = find(keys_, name);
    return s && s->down_this_frame;
}
bool Input::key_up(const std::string& name) const {
    auto* s = find(keys_, name);
    return s && s->up_this_frame;
}

// index is a place in this frame's list, not a finger number; touch_finger translates. Out of
// range gives a zero position, which is also a real corner, so check touch_count first.
Vec2 Input::touch_position(int index) const {
    return index >= 0 && index < touch_count() ? touches_[index].position : Vec2(0);
}
bool Input::touch_began(int index) const { return index >= 0 && index < touch_count() && touches_[index].began; }
int Input::touch_finger(int index) const { return index >= 0 && index < touch_count() ? touches_[index].finger : -1; }

// A feed that changes nothing is neither recorded nor applied: the bot and a held touch repeat
// theirs every frame.
void Input::set_axis(const std::string& name, float value) {
    // Compares with the clamped value because that is what is stored: feeding 1.5 twice stores 1
    // and drops the second.
    if (auto it = axes_.find(name); it != axes_.end() && it->second == std::clamp(value, -1.0f, 1.0f)) return;
    if (Journal::Entry entry{engine_.journal}) {
        Journal::Writer& w = entry.channel(channel_);
        w.byte(kAxis);
        w.text(name);
        // The value is recorded unclamped; replay passes through set_axis, which clamps it again.
        w.f32(value);
    }
    axes_[name] = std::clamp(value, -1.0f, 1.0f);
}

// Marks an edge only when the fed state changes. The marks outlast later feeds until latch takes
// them, so down then up between frames leaves both set.
void Input::feed(Switch& s, bool down) {
    if (down && !s.fed) s.pressed = true;
    if (!down && s.fed) s.released = true;
    s.fed = down;
}

void Input::set_button(const std::string& name, bool down) {
    // Compares with fed, not held, because held lags behind until the next latch.
    if (auto* s = find(buttons_, name); s && s->fed == down) return;
    if (Journal::Entry entry{engine_.journal}) {
        Journal::Writer& w = entry.channel(channel_);
        w.byte(kButton);
        w.text(name);
        w.byte(down);
    }
    feed(buttons_[name], down);
}

void Input::set_key(const std::string& name, bool down) {
    if (auto* s = find(keys_, name); s && s->fed == down) return;
    if (Journal::Entry entry{engine_.journal}) {
        Journal::Writer& w = entry.channel(channel_);
        w.byte(kKey);
        w.text(name);
        w.byte(down);
    }
    feed(keys_[name], down);
}

// The pointer goes into fingers_, so adding or erasing a finger makes it stale.
Input::Finger* Input::find_finger(int finger) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.finger == finger; });
    return it == fingers_.end() ? nullptr : &*it;
}

void Input::set_touch(int finger, Vec2 position) {
    // Negative numbers are refused; touch_finger uses -1 to mean no such touch.
    if (finger < 0) return;
    Finger* fed = find_finger(finger);
    if (fed && fed->held && fed->position == position) return;
    if (Journal::Entry entry{engine_.journal}) {
        Journal::Writer& w = entry.channel(channel_);
        // Finger 0 is written without its number, while finger 2 writes kFingerTouch, 2, x, y.
        w.byte(finger == 0 ? kTouch : kFingerTouch);
        if (finger != 0) w.varint(uint64_t(finger));
        w.f32(position.x);
        w.f32(position.y);
    }
    if (!fed) {
        fingers_.push_back({finger, position, true, true});
        return;
    }
    // Down again after a release this frame has not seen: a new touch, last in the order.
    if (!fed->held) {
        // Copied before the erase, which shifts the later fingers down and leaves fed pointing at
        // something else.
        Finger again{finger, position, true, true};
        fingers_.erase(fingers_.begin() + (fed - fingers_.data()));
        fingers_.push_back(again);
        return;
    }
    // fresh is left alone, so a touch that starts and moves before the next frame still reports
    // that it began.
    fed->position = position;
}

void Input::release_touch(int finger) {
    Finger* fed = find_finger(finger);
    if (!fed || !fed->held) return;
    if (Journal::Entry entry{engine_.journal}) {
        Journal::Writer& w = entry.channel(channel_);
        w.byte(finger == 0 ? kRelease : kFingerRelease);
        if (finger != 0) w.varint(uint64_t(finger));
    }
    // The finger stays in the list until begin_frame_input, so a quick tap can still be shown.
    fed->held = false;
}

void Input::release_all_touches() {
    std::vector<int> held;
    for (const Finger& f : fingers_)
        if (f.held) held.push_back(f.finger);
    for (int finger : held) release_touch(finger);
}

// Recorded even when there is nothing to clear. Switches vanish without an up edge: a held key
// simply reads as not held afterwards, and key_up stays false.
void Input::clear() {
    if (Journal::Entry entry{engine_.journal}) entry.channel(channel_).byte(kClear);
    axes_.clear();
    buttons_.clear();
    keys_.clear();
    fingers_.clear();
    touches_.clear();
}

// A press and release between two frames still counts as a press this frame and a release the next,
// so a quick tap is never lost.
void Input::latch(Switch& s) {
    // For a tap between frames, the first latch gives down and held, the second gives up and not
    // held, and the third gives neither.
    s.down_this_frame = s.pressed;
    s.up_this_frame = !s.pressed && s.released;
    if (s.pressed) {
        s.held = true;
        s.pressed = false;
    } else if (s.released) {
        s.held = false;
        s.released = false;
    } else {
        // With no edge waiting, held follows fed; the two can differ after a release and a new
        // press fell between the same two frames.
        s.held = s.fed;
    }
}

// Must run once a frame: a second run would wipe the down and up marks before game code saw them.
void Input::begin_frame_input() {
    for (auto& [name, s] : buttons_) latch(s);
    for (auto& [name, s] : keys_) latch(s);
    touches_.clear();
    for (Finger& f : fingers_) {
        // A finger already released is still listed if it is fresh. Released fingers are erased
        // only after this loop, or such taps would be lost.
        if (f.held || f.fresh) touches_.push_back({f.finger, f.position, f.fresh});
        f.fresh = false;
    }
    std::erase_if(fingers_, [](const Finger& f) { return !f.held; });
}

}  // namespace wc
