#pragma once
// A slider between min_value and max_value (0..1 unless content says otherwise). Changing the value
// calls the "on_value_changed" bindings; setting the same value again calls nothing.
#include "platform/audio/AudioClip.h"
#include "platform/ui/BoundEvent.h"
#include "platform/ui/Selectable.h"

namespace wc {

class Slider : public Selectable {
    WC_CLASS(Slider)
    float min_value = 0;
    float max_value = 1;
    BoundEvent on_value_changed;
    AudioClip move_sound;  // ticks as the player drags, once every twentieth of the range

    float value() const { return value_; }
    void set_value(float value);                 // clamped; notifies on change
    void set_value_without_notify(float value);  // clamped; code that mirrors a stored value uses this
    // The player dragging the handle: ignored unless the slider accepts input.
    void drag_to(float value);
    float normalized_value() const;

    nlohmann::json display_value() const override { return value_; }

private:
    float clamp_value(float v) const;
    float value_ = 0;
    float last_tick_ = -1;
};

}  // namespace wc
