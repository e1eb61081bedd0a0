#pragma once
// A smooth random signal of about -1..1 that drifts along a 2D Perlin noise field.
// Not a behaviour: its owner steps it once per frame.
#include "platform/core/Math.h"

namespace wc {
class Engine;
class Time;
}  // namespace wc

class Noise {
public:
    // Starts at a random point of the field, taken from the engine's shared generator, and follows
    // that engine's clock.
    Noise(wc::Engine& engine, float speed);

    // Advances the sample point by speed x scaled frame time on both axes and returns the value there.
    float step();

    // 2D Perlin noise, 0..1; 0.5 on every whole-number lattice point.
    static float perlin(float x, float y);

    wc::Vec2 seed{0};
    float speed = 0;

private:
    const wc::Time* time_;
};
