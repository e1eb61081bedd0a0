#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Daylight.h"

namespace wc {
namespace {

// How bright the light makes level ground: the fill from the sky plus the key light falling on it.
float ground_light(const Daylight& d) { return luminance(d.sky_ambient + d.key_color * std::max(d.key_direction.y, 0.0f)); }

// Around the whole circle of the sun: level ground keeps at least a quarter of its noon light, the
// light never jumps between neighbouring sun heights (the swap from sun to moon included), and the
// key light always comes from above the horizon.
TEST(Daylight, GroundLightStaysReadableAndContinuousAroundTheSunsCircle) {
    const Vec3 white{1, 0.95f, 0.85f};
    const float noon = ground_light(daylight(Vec3(0, 1, 0), white, 1));
    float previous = -1;
    for (int step = 0; step <= 720; ++step) {
        float angle = float(step) * 0.5f * 3.14159265f / 180;
        Daylight d = daylight(Vec3(0, std::sin(angle), std::cos(angle)), white, 1);
        float light = ground_light(d);
        EXPECT_GE(light, noon * 0.25f) << "sun at " << float(step) * 0.5f << " degrees";
        EXPECT_GE(d.key_direction.y, 0.0f) << "sun at " << float(step) * 0.5f << " degrees";
        if (previous >= 0) {
            EXPECT_NEAR(light, previous, noon * 0.03f) << "sun at " << float(step) * 0.5f << " degrees";
        }
        previous = light;
    }
}

// The sky goes with the sun: brighter by day than by night, and warmer at the horizon at sunset.
TEST(Daylight, SkyFollowsTheSun) {
    const Vec3 white{1, 0.95f, 0.85f};
    Daylight day = daylight(glm::normalize(Vec3(0, 1, 0.3f)), white, 1);
    Daylight dusk = daylight(glm::normalize(Vec3(0, 0.02f, 1)), white, 1);
    Daylight night = daylight(Vec3(0, -1, 0), white, 1);
    EXPECT_GT(luminance(day.sky_top), luminance(night.sky_top) * 4);
    EXPECT_GT(dusk.sky_horizon.r, dusk.sky_horizon.b);
    EXPECT_LT(day.sky_horizon.r, day.sky_horizon.b);
    EXPECT_EQ(day.night, 0.0f);
    EXPECT_EQ(night.night, 1.0f);
}

}  // namespace
}  // namespace wc
