#pragma once
// A thumb stick drawn on the screen. While a finger holds it, its offset from where it went down
// (up to `radius` canvas units) feeds the touch-control layer's axes, -1..1; letting go returns
// them to 0. The front end passes the finger in canvas units; scenarios can set the axes directly.
// Content fields: "horizontal_axis", "vertical_axis", "radius".
#include <string>

#include "platform/core/Registry.h"

namespace wc {

class OnScreenStick : public Component {
    WC_CLASS(OnScreenStick)
    std::string horizontal_axis = "Horizontal";
    std::string vertical_axis = "Vertical";
    float radius = 100;

    void press(Vec2 canvas_point);
    void drag(Vec2 canvas_point);
    void release();
    bool held() const { return held_; }
    Vec2 value() const { return value_; }  // the stick's deflection, length at most 1

    void on_disable() override { release(); }

private:
    void feed(Vec2 value);
    bool held_ = false;
    Vec2 centre_{0};
    Vec2 value_{0};
};

}  // namespace wc
