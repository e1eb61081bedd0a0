#pragma once
// The light of the whole day from where the sun stands: the key light (the sun by day, the moon
// opposite it by night), the sky's fill from above and the ground's bounce from below, and the sky's
// colours. They are made from one sun height together, so the ground never goes dark under a bright
// sky, and the night keeps a cool moon and a floor on the fill so the world stays readable.
// Colours are linear (before tone mapping).
#include "platform/core/Math.h"

namespace wc {

struct Daylight {
    Vec3 key_direction{0, 1, 0};  // towards the key light
    Vec3 key_color{1};
    Vec3 sky_ambient{0.3f};     // fill on surfaces facing up
    Vec3 ground_ambient{0.1f};  // fill on surfaces facing down
    Vec3 sky_top{0.2f, 0.4f, 0.8f};
    Vec3 sky_horizon{0.6f, 0.7f, 0.85f};
    float night = 0;  // 0 by day, 1 at full night: the sky shows the moon and stars
};

// `towards_sun`: unit vector from the scene to the sun; `sun_color` and `intensity` from its light.
Daylight daylight(Vec3 towards_sun, Vec3 sun_color, float intensity);

// The luminance (Rec. 709 weights) of a linear colour.
float luminance(Vec3 linear);

}  // namespace wc
