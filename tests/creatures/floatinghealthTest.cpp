#include "creatures/floatinghealth.h"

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
    for (Case c : {Case{100, 11, false}, Case{100, 10, false}, Case{100, 9, true}, Case{50, 5, false},
                   Case{50, 4.9f, true}, Case{100, -20, true}}) {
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

}  // namespace wc::test
