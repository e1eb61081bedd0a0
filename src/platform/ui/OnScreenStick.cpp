/*
 * Turns a finger's path into two input axes: press fixes the centre, drag measures the offset from
 * it, and release returns both axes to 0, all three through feed. A drag or release with no
 * accepted press before it feeds nothing. The journal entry is opened ahead of these checks, so
 * ignored calls reach it too.
 */
#include "platform/ui/OnScreenStick.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace wc {

WC_REGISTER(OnScreenStick, Component, "OnScreenStick") {
    c.field("horizontal_axis", &OnScreenStick::horizontal_axis);
    c.field("vertical_axis", &OnScreenStick::vertical_axis);
    c.field("radius", &OnScreenStick::radius);
    c.method("press", &OnScreenStick::press);
    c.method("drag", &OnScreenStick::drag);
    c.method("release", &OnScreenStick::release);
}

void OnScreenStick::feed(Vec2 value) {
    value_ = value;
    if (Input* input = engine().system<Input>()) {
        input->set_axis(horizontal_axis, value.x);
        input->set_axis(vertical_axis, value.y);
    }
}

void OnScreenStick::press(Vec2 canvas_point) {
    Journal::Entry entry(engine().journal, *this, "press",
                         nlohmann::json::array({nlohmann::json::array({canvas_point.x, canvas_point.y})}));
    if (!is_active_and_enabled()) return;
    held_ = true;
    centre_ = canvas_point;
    feed(Vec2(0));
}

void OnScreenStick::drag(Vec2 canvas_point) {
    Journal::Entry entry(engine().journal, *this, "drag",
                         nlohmann::json::array({nlohmann::json::array({canvas_point.x, canvas_point.y})}));
    if (!held_ || radius <= 0) return;
    // With radius 100, an offset of (300, 400) becomes (3, 4), length 5, and is cut to (0.6, 0.8):
    // the direction survives.
    Vec2 offset = (canvas_point - centre_) / radius;
    float length = glm::length(offset);
    feed(length > 1 ? offset / length : offset);
}

void OnScreenStick::release() {
    Journal::Entry entry(engine().journal, *this, "release");
    if (!held_) return;
    held_ = false;
    feed(Vec2(0));
}

}  // namespace wc
