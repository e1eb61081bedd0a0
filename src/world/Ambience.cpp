/*
 * Each update turns the sun's height into a daylight share from 0 to 1, which raises the day
 * source as it lowers the night source, while an accumulated clock drives the wind.
 */
#include "world/Ambience.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "world/Sun.h"

using namespace wc;

WC_REGISTER(Ambience, wc::Behaviour, "Ambience") {
    c.field("wind", &Ambience::wind);
    c.field("day", &Ambience::day);
    c.field("night", &Ambience::night);
    c.field("sun", &Ambience::sun);
    c.field("wind_volume", &Ambience::wind_volume);
    c.field("day_volume", &Ambience::day_volume);
    c.field("night_volume", &Ambience::night_volume);
    c.readonly("daylight", &Ambience::daylight);
}

float Ambience::daylight() const {
    const GameObject* light = sun ? sun.get() : nullptr;
    if (!light)
        if (const auto* found = engine().world.find_object_of_type<Sun>()) light = &found->game_object();
    if (!light) return 1;
    float height = -light->transform().forward().y;  // the sine of the sun's elevation
    // Climbs from 0 at a height of -0.05 to 1 at 0.25; a height of 0.1 gives t = 0.5, and the
    // smoothing below keeps it 0.5.
    float t = std::clamp((height + 0.05f) / 0.3f, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void Ambience::on_update() {
    // Game time, so the swell and the day hold while the game is paused.
    clock_ += engine().time.delta_time();
    if (wind) {
        // The weights sum to 1, so swell stays within 0..1 and the wind between 35% and 100% of
        // wind_volume.
        float swell = 0.5f + 0.3f * std::sin(clock_ * 0.37f) + 0.2f * std::sin(clock_ * 0.13f + 1.7f);
        wind->volume = wind_volume * (0.35f + 0.65f * swell);
    }
    float light = daylight();
    if (day) day->volume = day_volume * light;
    if (night) night->volume = night_volume * (1 - light);
}
