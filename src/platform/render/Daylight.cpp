#include "platform/render/Daylight.h"

#include <algorithm>

namespace wc {

namespace {

float smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

float luminance(Vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

Daylight daylight(Vec3 towards_sun, Vec3 sun_color, float intensity) {
    const float height = towards_sun.y;  // sine of the sun's elevation
    const float day = smooth(-0.12f, 0.3f, height);
    const float dusk = std::exp(-(height / 0.25f) * (height / 0.25f));  // strongest with the sun on the horizon
    Daylight d;
    d.night = 1 - smooth(-0.25f, -0.02f, height);

    // The key light: the sun while it is up, reddening low; the moon, opposite it, once it has set.
    // Both fade to nothing at the horizon, where the fill carries the picture, so the swap never shows.
    if (height >= 0) {
        Vec3 low{1.0f, 0.52f, 0.28f};
        Vec3 tint = glm::mix(low, Vec3(1), smooth(0.0f, 0.45f, height));
        d.key_direction = towards_sun;
        d.key_color = sun_color * tint * (2.0f * intensity * smooth(0.0f, 0.2f, height));
    } else {
        d.key_direction = -towards_sun;
        d.key_color = Vec3(0.50f, 0.62f, 1.0f) * (0.7f * smooth(0.0f, 0.12f, -height));
    }

    // The sky's colours: blue day, orange horizon at dusk, deep blue night.
    Vec3 day_top{0.09f, 0.25f, 0.72f}, day_horizon{0.46f, 0.62f, 0.86f};
    Vec3 night_top{0.012f, 0.02f, 0.07f}, night_horizon{0.05f, 0.08f, 0.18f};
    Vec3 dusk_horizon{1.0f, 0.36f, 0.1f}, dusk_top{0.2f, 0.2f, 0.45f};
    d.sky_top = glm::mix(glm::mix(night_top, day_top, day), dusk_top, dusk * 0.45f);
    d.sky_horizon = glm::mix(glm::mix(night_horizon, day_horizon, day), dusk_horizon, dusk * 0.85f);

    // The fill follows the sky it comes from; around sunset the glowing sky makes up for the weak sun.
    auto fill_of = [](Vec3 top, Vec3 horizon) { return (top * 0.6f + horizon * 0.4f) * 1.1f; };
    Vec3 night_fill{0.27f, 0.32f, 0.50f};
    d.sky_ambient = glm::max(fill_of(d.sky_top, d.sky_horizon), night_fill) + Vec3(0.34f, 0.24f, 0.17f) * dusk;
    // A floor: level ground keeps at least about a quarter of the light it has at noon, so the
    // night stays playable while the moon is low.
    float noon = luminance(sun_color * (2.0f * intensity) + fill_of(day_top, day_horizon));
    float keyed = luminance(d.key_color) * std::max(d.key_direction.y, 0.0f), filled = luminance(d.sky_ambient);
    if (keyed + filled < noon * 0.26f) d.sky_ambient *= (noon * 0.26f - keyed) / std::max(filled, 1e-4f);
    d.ground_ambient = d.sky_ambient * 0.45f + Vec3(0.06f, 0.05f, 0.03f) * day;
    return d;
}

}  // namespace wc
