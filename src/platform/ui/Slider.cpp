/*
 * Holds a value that is clamped each time it is written, through clamp_value. A player's drag
 * enters at drag_to, which checks accepts_input, calls set_value and then decides on a tick sound.
 * The "value" property uses the setter that does not call the bindings.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace wc {

WC_REGISTER(Slider, Selectable, "Slider") {
    c.field("min_value", &Slider::min_value);
    c.field("max_value", &Slider::max_value);
    c.field("on_value_changed", &Slider::on_value_changed);
    c.field("move_sound", &Slider::move_sound);
    c.property("value", &Slider::value, &Slider::set_value_without_notify);
    c.method("set_value", &Slider::set_value);
    c.method("drag_to", &Slider::drag_to);
}

float Slider::clamp_value(float v) const {
    // NaN equals nothing, itself included, so a stored one would make set_value notify on every
    // call.
    if (std::isnan(v)) return min_value;
    // A max_value below min_value is raised to it, so every number yields min_value.
    return glm::clamp(v, min_value, std::max(min_value, max_value));
}

void Slider::set_value(float value) {
    float v = clamp_value(value);
    if (v == value_) return;
    value_ = v;
    on_value_changed.invoke(engine());
}

void Slider::set_value_without_notify(float value) { value_ = clamp_value(value); }

void Slider::drag_to(float value) {
    Journal::Entry entry(engine().journal, *this, "drag_to", nlohmann::json::array({value}));
    if (!accepts_input()) return;
    set_value(value);
    float at = normalized_value();
    // The starting -1 lets the first drag tick; after a tick at 0.50, 0.54 is silent and 0.56
    // sounds.
    if (last_tick_ >= 0 && std::abs(at - last_tick_) < 0.05f) return;
    last_tick_ = at;
    if (auto* audio = engine().system<AudioSystem>()) audio->play_loose(move_sound, AudioBus::Ui);
}

float Slider::normalized_value() const {
    return max_value > min_value ? (value_ - min_value) / (max_value - min_value) : 0.0f;
}

}  // namespace wc
