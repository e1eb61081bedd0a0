/*
 * Checks that a Sun circles the origin while facing it, and that it stops with the time scale at
 * 0.
 */
#include "WorldTest.h"
#include "world/Sun.h"

using SunTest = WorldTest;

static void expect_near(wc::Vec3 a, wc::Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(SunTest, RisesFromTheFrontOverheadFacingTheOriginAndComesBackIn36Seconds) {
    auto* sun = make<Sun>("sun", wc::Vec3(0, 0, 100));
    wc::Transform& t = sun->transform();
    frames(1);  // start frame: the first turn already happens
    // A turn in 36 seconds is 10 degrees a second, so 9 * 60 frames make a quarter turn; the start
    // frame already counted as one of them.
    frames(9 * 60 - 1);
    expect_near(t.position(), wc::Vec3(0, 100, 0), 0.05f);
    expect_near(t.forward(), wc::Vec3(0, -1, 0), 1e-3f);
    frames(9 * 60);
    expect_near(t.position(), wc::Vec3(0, 0, -100), 0.05f);
    expect_near(t.forward(), wc::Vec3(0, 0, 1), 1e-3f);
    frames(18 * 60);
    expect_near(t.position(), wc::Vec3(0, 0, 100), 0.1f);
    expect_near(t.forward(), wc::Vec3(0, 0, -1), 1e-3f);
}

TEST_F(SunTest, StandsStillWhileTimeIsStopped) {
    auto* sun = make<Sun>("sun", wc::Vec3(0, 30, 40));
    frames(10);
    wc::Vec3 before = sun->transform().position();
    e().time.set_time_scale(0);
    frames(10);
    EXPECT_EQ(sun->transform().position(), before);
}
