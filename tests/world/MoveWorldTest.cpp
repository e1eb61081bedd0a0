/*
 * Checks how a world root is moved to bring a distant camera back near the origin. The fixture
 * builds one camera and one mover watching it; each test places them, steps frames and compares
 * the root's position with the expected shift. Distance counts in the XZ plane only, and a shift
 * happens only when it exceeds 100.
 */
#include "WorldTest.h"
#include "platform/camera/Camera.h"
#include "world/MoveWorld.h"

// The world root starts at (3, 4, 5); the camera is a separate object, so its position is the test's.
class MoveWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        wc::GameObject* camera = e().world.create("camera");
        camera->set_tag("MainCamera");
        cam = camera->add_component<wc::Camera>();
        mover = make<MoveWorld>("world", wc::Vec3(3, 4, 5));
        mover->cam = cam;
    }
    wc::Vec3 root() const { return mover->transform().position(); }

    wc::Camera* cam = nullptr;
    MoveWorld* mover = nullptr;
};

TEST_F(MoveWorldTest, ShiftsOnlyBeyondTheThresholdByMinusTheCameraXAndZ) {
    struct Case {
        wc::Vec3 camera;
        wc::Vec3 shift;
    };
    const Case cases[] = {
        {{100, 50, 0}, {0, 0, 0}},             // exactly at the threshold: stays
        {{-60, -7, 80}, {0, 0, 0}},            // 100 on the diagonal, too
        {{100.01f, 50, 0}, {-100.01f, 0, 0}},  // just beyond; the camera's height is ignored
        {{-60, 300, 80.01f}, {60, 0, -80.01f}},
    };
    for (const Case& c : cases) {
        // Shifts add to the root's current position, so each case must start from the same place.
        mover->transform().set_position(wc::Vec3(3, 4, 5));
        cam->transform().set_position(c.camera);
        frames(1);
        wc::Vec3 moved = root() - wc::Vec3(3, 4, 5);
        EXPECT_NEAR(moved.x, c.shift.x, 1e-4f) << c.camera.x << "," << c.camera.z;
        EXPECT_EQ(moved.y, 0.0f);
        EXPECT_NEAR(moved.z, c.shift.z, 1e-4f) << c.camera.x << "," << c.camera.z;
    }
}

TEST_F(MoveWorldTest, ACameraInsideTheWorldComesBackNearTheOriginOnce) {
    // Being a child, the camera is carried along by the shift: from (150, 2, -40), about 155 out,
    // the root moves by (-150, 0, 40) and the camera lands at (0, 2, 0). It is then within the
    // threshold, so five more frames change nothing.
    cam->transform().set_parent(&mover->transform());
    cam->transform().set_position(wc::Vec3(150, 2, -40));
    frames(1);
    wc::Vec3 after = cam->transform().position();
    EXPECT_NEAR(after.x, 0, 1e-3f);
    EXPECT_NEAR(after.z, 0, 1e-3f);
    EXPECT_FLOAT_EQ(after.y, 2);
    wc::Vec3 root_after = root();
    frames(5);
    EXPECT_EQ(root(), root_after);
}

TEST_F(MoveWorldTest, FallsBackToTheMainCameraAndSkipsFramesWithoutOne) {
    wc::GameObject* spare = e().world.create("spare");
    spare->add_component<wc::Camera>();
    spare->transform().set_position(wc::Vec3(0, 0, 250));
    mover->cam = spare->get_component<wc::Camera>();
    // At 50 this camera causes no shift, so the root's z of 5 - 250 = -245 can only come from the
    // spare.
    cam->transform().set_position(wc::Vec3(0, 0, 50));
    frames(1);
    EXPECT_EQ(root(), wc::Vec3(3, 4, -245));

    // the watched camera is switched off: the main camera (near the origin) takes over
    spare->set_active(false);
    frames(1);
    EXPECT_EQ(root(), wc::Vec3(3, 4, -245));

    // With both cameras inactive, the frame logs the message and leaves the root in place.
    cam->game_object().set_active(false);
    frames(1);
    EXPECT_TRUE(e().log.contains("No main camera found."));
    EXPECT_EQ(root(), wc::Vec3(3, 4, -245));
}
