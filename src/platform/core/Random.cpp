#include "platform/core/Random.h"

namespace wc {

// The upper end is the float after 1, so that 1 itself comes out.
float Random::value() { return unit_float(engine_) * std::nextafter(1.0f, 2.0f); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    // Lemire's multiply-and-reject method (2019): unbiased, the same on every standard library, and
    // what the desktop's library did for this generator, so desktop runs stay as they were.
    const uint64_t span = uint64_t(int64_t(max_exclusive) - int64_t(min));
    unsigned __int128 product = (unsigned __int128)engine_() * span;
    if (uint64_t(product) < span) {
        const uint64_t threshold = -span % span;
        while (uint64_t(product) < threshold) product = (unsigned __int128)engine_() * span;
    }
    return int(int64_t(min) + int64_t(uint64_t(product >> 64)));
}

Vec3 Random::inside_unit_sphere() {
    for (;;) {
        // Drawn one by one, last first as the desktop build always drew them: the order in which a
        // call's arguments run is each compiler's own choice.
        float z = range(-1.0f, 1.0f), y = range(-1.0f, 1.0f), x = range(-1.0f, 1.0f);
        Vec3 v(x, y, z);
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vec2 Random::inside_unit_circle() {
    for (;;) {
        float y = range(-1.0f, 1.0f), x = range(-1.0f, 1.0f);
        Vec2 v(x, y);
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

}  // namespace wc
