#pragma once
// The shared seeded random generator: the same seed gives the same run.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/core/Math.h"

namespace wc {

// A number in 0..1 (1 excluded) from one output of a generator, whose bits the standard fixes. The
// standard's distributions are each library's own, so with them the same seed gave another run in
// the browser build; this is the standard's canonical formula (output over the generator's range),
// which the desktop's library used too, so desktop runs stay as they were.
template <class Real, class Generator>
Real unit_real(Generator& generator) {
    static_assert(std::numeric_limits<typename Generator::result_type>::digits >= std::numeric_limits<Real>::digits);
    Real range = Real(Generator::max() - Generator::min()) + Real(1);
    Real r = Real(generator() - Generator::min()) / range;
    return r < Real(1) ? r : std::nextafter(Real(1), Real(0));  // rounding can reach 1
}

template <class Generator>
float unit_float(Generator& generator) {
    return unit_real<float>(generator);
}

inline double unit_double(std::mt19937_64& generator) { return unit_real<double>(generator); }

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
