#pragma once
// The shared seeded random generator: the same seed gives the same run.
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace wc {

class Random {
public:
    void seed(uint64_t seed) { engine_.seed(seed); }
    float value();                          // 0..1 inclusive
    float range(float min, float max);      // min..max inclusive
    int range(int min, int max_exclusive);  // min..max-1; min when the range is empty
    Vec3 inside_unit_sphere();
    Vec2 inside_unit_circle();
    std::mt19937_64& generator() { return engine_; }

private:
    std::mt19937_64 engine_{1};
};

}  // namespace wc
