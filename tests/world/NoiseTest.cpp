/*
 * Checks the range and smoothness of Noise::perlin as a plain function, then the stepping of Noise
 * objects, which need the engine for their random seed and for time.
 */
#include <cmath>

#include "WorldTest.h"
#include "world/Noise.h"

TEST(NoisePerlin, IsHalfOnTheLatticeAndStaysWithinZeroToOne) {
    EXPECT_FLOAT_EQ(Noise::perlin(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(Noise::perlin(-3, 7), 0.5f);
    float low = 1, high = 0;
    // The odd step sizes sample many cells at varied offsets: x runs from -5 to about 9.8, y from
    // 2 to about 18.4.
    for (int i = 0; i < 400; ++i)
        for (int j = 0; j < 400; ++j) {
            float v = Noise::perlin(i * 0.037f - 5, j * 0.041f + 2);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    // the field really spreads over the range rather than hugging the middle
    EXPECT_LT(low, 0.2f);
    EXPECT_GT(high, 0.8f);
}

TEST(NoisePerlin, IsContinuousAcrossCellBorders) {
    for (float x : {-1.0f, 0.0f, 1.0f, 2.0f, 3.0f})
        for (float y : {0.3f, 1.7f, -2.2f}) {
            // The samples lie 0.002 apart on either side of a whole number, so a seam between
            // cells would show as a jump.
            EXPECT_NEAR(Noise::perlin(x - 1e-3f, y), Noise::perlin(x + 1e-3f, y), 5e-3f) << x << "," << y;
            EXPECT_NEAR(Noise::perlin(y, x - 1e-3f), Noise::perlin(y, x + 1e-3f), 5e-3f) << y << "," << x;
        }
}

using NoiseTest = WorldTest;

TEST_F(NoiseTest, StartsAtARandomPointAndHoldsWhileTimeIsStopped) {
    Noise a(e(), 2), b(e(), 2);
    EXPECT_NE(a.seed, b.seed);
    for (float s : {a.seed.x, a.seed.y}) {
        EXPECT_GE(s, 0.0f);
        EXPECT_LE(s, 1.0f);
    }
    frames(1);
    e().time.set_time_scale(0);
    frames(1);
    // With the time scale at 0, repeated calls must not advance the value.
    float held = a.step();
    EXPECT_EQ(a.step(), held);
    e().time.set_time_scale(1);
    frames(1);
    EXPECT_NE(a.step(), held);
}
