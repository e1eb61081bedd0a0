#include "platform/ui/Button.h"

namespace wc {

WC_REGISTER(Button, Selectable, "Button") {
    c.field("on_click", &Button::on_click);
    c.field("on_press", &Button::on_press);
    c.field("on_release", &Button::on_release);
    c.method("click", &Button::click);
    c.method("press", &Button::press);
    c.method("release", &Button::release);
}

void Button::click() {
    if (accepts_input()) on_click.invoke(engine());
}

void Button::press() {
    if (!accepts_input()) return;
    pressed_ = true;
    on_press.invoke(engine());
}

void Button::release() {
    // A finger that went down on the button lifts from it even if the button was switched off meanwhile,
    // so press/release handler pairs never leave their flag set.
    if (!pressed_ && !accepts_input()) return;
    pressed_ = false;
    on_release.invoke(engine());
}

}  // namespace wc
