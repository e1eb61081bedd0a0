#include "creatures/floatinghealth.h"

#include "platform/graphics/MeshRenderer.h"

#include "fixtures/EngineFixture.h"

namespace wc::test {

class floatinghealthTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        e().world.create("Main Camera")->set_tag("MainCamera");
        creature = e().world.create("Deer");
        canvas = e().world.create("Canvas", creature);
        canvas->transform().set_local_position(Vec3(0, 1.5f, 0));
        bar = make<Image>("Bar", canvas);
        health = creature->add_component<floatinghealth>();
        health->healthBar = bar;
    }
    GameObject* creature = nullptr;
    GameObject* canvas = nullptr;
    Image* bar = nullptr;
    floatinghealth* health = nullptr;
};

// The callers' death test compares the single-precision fill with the double 0.1.
TEST_F(floatinghealthTest, ACreatureOfHundredHitForOneLivesAtTenAndDiesAtNine) {
    struct Case {
        float full, left;
        bool dead;
    };
    for (Case c : {Case{100, 11, false}, Case{100, 10, false}, Case{100, 9, true}, Case{50, 5, false}, Case{50, 4.9f, true},
                   Case{100, -20, true}}) {
        health->maxHealth = c.full;
        health->health = c.left + 1;
        health->Hit(1);
        EXPECT_EQ(health->bar_shows_dead(), c.dead) << c.left << " of " << c.full;
    }
}

TEST_F(floatinghealthTest, TheBarFacesTheCamera) {
    GameObject* player = e().world.create("Player");
    player->set_tag("Player");
    e().world.find_with_tag("MainCamera")->transform().set_position(Vec3(10, 1.5f, 0));
    frames(2);
    EXPECT_LT(angle_between(canvas->transform().forward(), Vec3(1, 0, 0)), 0.01f);
    EXPECT_TRUE(canvas->active_self());  // the player stands at the creature
}

// A hidden bar is not turned; the frame it shows again it faces the camera where the camera is now.
TEST_F(floatinghealthTest, ABarShowingAgainFacesTheCameraAtOnce) {
    GameObject* player = e().world.create("Player");
    player->set_tag("Player");
    Transform& camera = e().world.find_with_tag("MainCamera")->transform();
    camera.set_position(Vec3(10, 1.5f, 0));
    frames(1);
    player->transform().set_position(Vec3(0, 0, 20));
    frames(1);
    ASSERT_FALSE(canvas->active_self());
    camera.set_position(Vec3(0, 1.5f, -10));
    player->transform().set_position(Vec3(0, 0, 0));
    frames(1);
    EXPECT_TRUE(canvas->active_self());
    EXPECT_LT(angle_between(canvas->transform().forward(), Vec3(0, 0, -1)), 0.01f);
}

// A landed hit lights the creature's body up for a moment and shakes its bar, then both settle
// back (the bar to its own place), so the player sees each hit land.
TEST_F(floatinghealthTest, AHitFlashesTheBodyAndShakesTheBarForAMoment) {
    e().world.create("Player")->set_tag("Player");
    MeshRenderer* body = make<MeshRenderer>("Body", creature);
    frames(1);
    health->Hit(10);
    struct Case {
        int frames;  // after the hit, at 60 a second
        bool flashing, shaking;
    } cases[] = {{2, true, true}, {4, true, true}, {8, false, true}, {30, false, false}};
    int done = 0;
    for (const Case& c : cases) {
        frames(c.frames - done);
        done = c.frames;
        EXPECT_EQ(body->flash > 0, c.flashing) << c.frames << " frames after the hit: flash " << body->flash;
        float moved = distance(canvas->transform().local_position(), Vec3(0, 1.5f, 0));
        EXPECT_EQ(moved > 1e-4f, c.shaking) << c.frames << " frames after the hit: bar moved " << moved;
    }
}

}  // namespace wc::test
