#include "world/Noise.h"

#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"

namespace {

// The gradient at a lattice point: a unit vector in a direction hashed from the point.
wc::Vec2 gradient(int32_t ix, int32_t iy) {
    uint32_t h = uint32_t(ix) * 0x8da6b343u ^ uint32_t(iy) * 0xd8163841u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    float angle = float(h) * (6.2831853f / 4294967296.0f);
    return {std::cos(angle), std::sin(angle)};
}

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

Noise::Noise(wc::Engine& engine, float speed) : speed(speed), time_(&engine.time) {
    wc::Random& random = engine.random;
    seed.x = random.value();
    seed.y = random.value();
}

float Noise::step() {
    float advance = speed * time_->delta_time();
    seed += wc::Vec2(advance, advance);
    return 2 * perlin(seed.x, seed.y) - 1;
}

float Noise::perlin(float x, float y) {
    float fx = std::floor(x), fy = std::floor(y);
    int32_t ix = int32_t(fx), iy = int32_t(fy);
    float dx = x - fx, dy = y - fy;
    auto corner = [&](int cx, int cy) { return glm::dot(gradient(ix + cx, iy + cy), wc::Vec2(dx - cx, dy - cy)); };
    float u = fade(dx), v = fade(dy);
    float bottom = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * u;
    float top = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * u;
    float n = bottom + (top - bottom) * v;
    // With unit gradients a 2D field stays within +-sqrt(1/2); map that onto 0..1.
    return wc::clamp01(0.5f + n * 0.70710678f);
}
