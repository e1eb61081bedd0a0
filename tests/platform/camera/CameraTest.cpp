#include "fixtures/EngineFixture.h"
#include "platform/camera/Camera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/input/Input.h"

namespace wc::test {

class CameraTest : public EngineTest {
protected:
    Camera* camera(const std::string& name, const std::string& tag = "MainCamera") {
        Camera* c = make<Camera>(name);
        c->game_object().set_tag(tag);
        return c;
    }
};

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    camera("side", "Untagged");
    Camera* off = camera("off");
    off->set_enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = camera("main");
    EXPECT_EQ(Camera::main(), main);
    main->game_object().set_active(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AScreenCentreRayPointsAlongTheCamerasForwardAxis) {
    Camera* c = camera("main");
    c->transform().set_position({3, 4, 5});
    c->transform().set_euler_angles({20, 135, 0});
    Vec2 centre(e().device.screen_width / 2.0f, e().device.screen_height / 2.0f);
    Ray ray = Camera::main()->screen_point_to_ray(centre);
    EXPECT_NEAR(glm::dot(ray.direction, c->transform().forward()), 1.0f, 1e-5f);
    EXPECT_NEAR(distance(ray.origin, c->transform().position()), c->near_clip, 1e-4f);
}

TEST_F(CameraTest, ScreenPointsAndWorldPointsAgree) {
    Camera* c = camera("main");
    c->transform().set_euler_angles({0, 30, 0});
    // The right edge of the screen lies half the horizontal field of view to the right.
    Ray right = c->screen_point_to_ray({float(e().device.screen_width), e().device.screen_height / 2.0f});
    float half_h = std::atan(std::tan(30 * kDegToRad) * c->aspect()) * kRadToDeg;
    EXPECT_NEAR(angle_between(right.direction, c->transform().forward()), half_h, 1e-3f);
    EXPECT_GT(glm::dot(right.direction, c->transform().right()), 0);
    for (Vec2 pixel : {Vec2(100, 80), Vec2(1000, 600), Vec2(640, 360)}) {
        Ray ray = c->screen_point_to_ray(pixel);
        Vec3 back = c->world_to_screen_point(ray.point_at(12));
        EXPECT_NEAR(back.x, pixel.x, 1e-2f);
        EXPECT_NEAR(back.y, pixel.y, 1e-2f);
    }
}

TEST_F(CameraTest, TheFollowCameraStaysBehindItsTargetAndOrbitsWithADrag) {
    GameObject* animal = e().world.create("animal");
    animal->transform().set_euler_angles({0, 90, 0});  // facing +X
    auto* follow = make<FollowCamera>("camera");
    follow->target = animal;
    follow->pitch = 0;
    frames(1);
    Vec3 offset = follow->transform().position() - animal->transform().position();
    EXPECT_NEAR(offset.x, -follow->distance, 1e-3f);  // behind
    EXPECT_NEAR(glm::dot(follow->transform().forward(), kRight), 1.0f, 0.05f);

    animal->transform().set_position({10, 0, 0});
    frames(120);
    EXPECT_NEAR(follow->transform().position().x, 10 - follow->distance, 0.01f);

    Input* input = e().system<Input>();
    input->set_touch({1000, 300});
    frames(1);
    input->set_touch({1200, 300});  // 200 px at 0.25 degrees a pixel
    frames(1);
    EXPECT_NEAR(follow->yaw(), 90 + 50, 1e-3f);
    input->release_touch();
    frames(300);
    EXPECT_NEAR(follow->yaw(), 90, 0.1f);  // swung back behind
}

// Camera-relative controls only work if the camera does not turn with the target: a turn in place
// leaves it where it is, a walk to the side turns it to follow from where it stands, and a jump
// farther than its distance (a teleport) puts it behind again.
TEST_F(CameraTest, TheFollowCameraTrailsItsTargetInsteadOfTurningWithIt) {
    GameObject* animal = e().world.create("animal");
    auto* follow = make<FollowCamera>("camera");
    follow->target = animal;
    follow->pitch = 0;
    frames(1);
    EXPECT_NEAR(follow->yaw(), 0, 1e-3f);

    animal->transform().set_euler_angles({0, 90, 0});
    frames(30);
    EXPECT_NEAR(follow->yaw(), 0, 1e-3f);

    for (int i = 0; i < 30; ++i) {
        animal->transform().set_position(animal->transform().position() + Vec3(0.1f, 0, 0));
        frames(1);
    }
    Vec3 to_animal = animal->transform().position() - follow->transform().position();
    float seen_at = std::atan2(to_animal.x, to_animal.z) * kRadToDeg;
    EXPECT_GT(follow->yaw(), 20);  // turned right, towards where the animal went
    EXPECT_NEAR(follow->yaw(), seen_at, 3);
    frames(120);
    EXPECT_NEAR(glm::length(to_animal * Vec3(1, 0, 1)), follow->distance, 0.3f);

    animal->transform().set_position({50, 0, 0});
    frames(1);
    EXPECT_NEAR(follow->yaw(), 90, 1e-3f);  // behind the animal, which faces +X
}

}  // namespace wc::test
