#include <cmath>

#include "WorldTest.h"
#include "platform/core/Registry.h"
#include "world/CameraShake.h"

// Something else that moves the same object every frame, before the sway runs.
class Pusher : public wc::Behaviour {
    WC_CLASS(Pusher)
    void on_update() override { transform().translate(wc::Vec3(5, -5, 5), wc::Space::World); }
};
WC_REGISTER(Pusher, wc::Behaviour, "Pusher") {}

using CameraShakeTest = WorldTest;

TEST_F(CameraShakeTest, SwaysWithinBothRadiiOfItsStartAlongXAndY) {
    const wc::Vec3 start(10, 20, 30);
    auto* shake = make<CameraShake>("camera", start);
    float widest = 0;
    for (int i = 0; i < 60 * 120; ++i) {
        frames(1);
        wc::Vec3 offset = shake->transform().position() - start;
        EXPECT_LE(std::abs(offset.x), 3.5f);
        EXPECT_LE(std::abs(offset.y), 3.5f);
        EXPECT_EQ(offset.z, 0.0f);
        widest = std::max({widest, std::abs(offset.x), std::abs(offset.y)});
    }
    EXPECT_EQ(shake->initPos, start);
    EXPECT_GT(widest, 1.5f);  // it really wanders, not just jitters
}

TEST_F(CameraShakeTest, OverridesOtherMovesOfItsObject) {
    const wc::Vec3 start(0, 5, 0);
    wc::GameObject* object = e().world.create("camera");
    object->transform().set_position(start);
    object->add_component<Pusher>();
    auto* shake = object->add_component<CameraShake>();
    frames(1);
    for (int i = 0; i < 300; ++i) {
        if (i == 150) object->transform().set_position(wc::Vec3(500, 500, 500));  // a jump from outside
        frames(1);
        wc::Vec3 offset = object->transform().position() - shake->initPos;
        EXPECT_LE(std::abs(offset.x), 3.5f);
        EXPECT_LE(std::abs(offset.y), 3.5f);
        EXPECT_EQ(offset.z, 0.0f);
    }
    // the rest position is fixed once, on start: the push of the first frame came after it
    EXPECT_EQ(shake->initPos, start);
}
