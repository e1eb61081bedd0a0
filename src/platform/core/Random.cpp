/*
 * Each draw advances the one seeded engine, so repeating a run takes the same order of calls as
 * well as the same seed.
 */
#include "platform/core/Random.h"

namespace wc {

// The distribution excludes its upper bound, so the next float above 1 is used to let 1 itself
// come out.
float Random::value() { return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(engine_); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, max_exclusive - 1)(engine_);
}

Vec3 Random::inside_unit_sphere() {
    // Points outside the sphere are drawn again, which keeps the spread even; the number of draws
    // per call therefore varies.
    for (;;) {
        Vec3 v(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vec2 Random::inside_unit_circle() {
    for (;;) {
        Vec2 v(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

}  // namespace wc
