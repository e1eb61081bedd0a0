/*
 * Runs the physics system against small scenes built in a real engine world, and checks what it
 * does to transforms, what its queries find and which contact callbacks arrive. A test builds
 * objects with the fixture's helpers, advances them with steps() for bare physics or frames()
 * where the rest of the frame matters, then reads back transforms, ray hits or the strings a
 * logging behaviour gathered. The small behaviours defined here are those listeners, and some of
 * them act on the world from inside a callback. Tests that loop over cases in one world clear it
 * or destroy their body between cases, so that leftovers cannot touch the next scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "fixtures/EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace wc::test {

// Writes every contact it hears of as "event:other".
class ContactLog : public Behaviour {
    WC_CLASS(ContactLog)
    std::vector<std::string> events;
    // The name written is that of the other party, so a log on the zone reads "trigger_enter:Ball"
    // while one on the ball reads "trigger_enter:Zone".
    void on_trigger_enter(Collider& c) override { events.push_back("trigger_enter:" + c.game_object().name()); }
    void on_trigger_stay(Collider& c) override { events.push_back("trigger_stay:" + c.game_object().name()); }
    void on_trigger_exit(Collider& c) override { events.push_back("trigger_exit:" + c.game_object().name()); }
    // A Collision hands out its object as a pointer, where a Collider gives a reference, hence the
    // different access in the collision hooks.
    void on_collision_enter(const Collision& c) override { events.push_back("collision_enter:" + c.game_object()->name()); }
    void on_collision_stay(const Collision& c) override { events.push_back("collision_stay:" + c.game_object()->name()); }
    void on_collision_exit(const Collision& c) override { events.push_back("collision_exit:" + c.game_object()->name()); }
    // Matches the whole string and counts over everything heard since events was last cleared.
    // Tests that want counts from a certain moment on clear events first.
    int count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
};
WC_REGISTER(ContactLog, Behaviour, "PhysicsTestContactLog") {}

// Casts a ray when something leaves its trigger, as game code hearing an exit may.
class RayOnExit : public Behaviour {
    WC_CLASS(RayOnExit)
    int casts = 0;
    void on_trigger_exit(Collider&) override {
        RaycastHit hit;
        // The hit is thrown away: what matters is that a query runs while the exit is still being
        // delivered, when the collider that left is on its way out of the world.
        physics(engine()).ray_cast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit, 20);
        // Lets the test prove that the handler ran, and ran once, before it looks for damage.
        ++casts;
    }
};
WC_REGISTER(RayOnExit, Behaviour, "PhysicsTestRayOnExit") {}

// Hears everything its base hears, adding no hook of its own.
class QuietContactLog : public ContactLog {
    WC_CLASS(QuietContactLog)
};
// The base given here is ContactLog, not Behaviour. The registry test expects this class to count
// as a listener through that base, as it overrides no hook itself.
WC_REGISTER(QuietContactLog, ContactLog, "PhysicsTestQuietContactLog") {}

// A behaviour with no contact hook.
class Deaf : public Behaviour {
    WC_CLASS(Deaf)
    void on_update() override {}
};
WC_REGISTER(Deaf, Behaviour, "PhysicsTestDeaf") {}

// Does something to the world from inside a trigger stay, once, when the named object stays.
class Meddler : public Behaviour {
    WC_CLASS(Meddler)
    std::string when;
    // Empty means nothing to do. A test fills it after the scene has settled, so earlier stays
    // pass by without effect.
    std::function<void()> act;
    void on_trigger_stay(Collider& c) override {
        // The exchange empties act before the call, so a further stay, even one caused by the
        // action itself, finds nothing to run. The callable lives in the returned temporary until
        // the call ends.
        if (act && c.game_object().name() == when) std::exchange(act, nullptr)();
    }
};
WC_REGISTER(Meddler, Behaviour, "PhysicsTestMeddler") {}

// 64 x 64 units of gentle hills, 20 units at most.
std::shared_ptr<HeightField> hills() {
    auto f = std::make_shared<HeightField>();
    // 65 samples a side bound 64 cells, so over 64 units neighbouring samples lie one unit apart.
    f->resolution = 65;
    f->size = Vec3(64, 20, 64);
    // Samples go in row by row, x running fastest, so sample (x, z) has index z * 65 + x. The
    // formula keeps them between 6 - 3 - 2 = 1 and 6 + 3 + 2 = 11, within the 20 of size.y.
    for (int z = 0; z < f->resolution; ++z)
        for (int x = 0; x < f->resolution; ++x)
            f->heights.push_back(6 + 3 * std::sin(x * 0.21f) + 2 * std::cos(z * 0.17f + x * 0.05f));
    return f;
}

class PhysicsTest : public EngineOnDataTest {
protected:
    // Dereferences the system without a check, so the fixture's engine must have a PhysicsWorld
    // before a test calls this.
    PhysicsWorld& world() { return *e().system<PhysicsWorld>(); }

    // Keeps the height field in field_ as well as in the collider, so tests can compare physics
    // results with the source data. A second call replaces field_.
    GameObject* terrain(Vec3 at = Vec3(0)) {
        GameObject* o = e().world.create("Terrain");
        o->transform().set_position(at);
        field_ = hills();
        o->add_component<TerrainCollider>()->set_height_field(field_);
        return o;
    }
    // A box without a body, so a still collider until a test adds a Rigidbody. The size is the
    // full extent around the position: a floor at y -0.5 with height 1 has its top at y 0.
    GameObject* box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
        GameObject* o = e().world.create(name);
        o->transform().set_position(at);
        auto* b = o->add_component<BoxCollider>();
        b->set_size(size);
        b->set_is_trigger(trigger);
        return o;
    }
    // Raises the collider's centre by one so that the object's origin is at the foot of the
    // default capsule, which is 2 high. Put at y 0, it stands on a floor whose top is at 0.
    Rigidbody* capsule(const std::string& name, Vec3 at) {
        GameObject* o = e().world.create(name);
        o->transform().set_position(at);
        auto* c = o->add_component<CapsuleCollider>();
        c->set_center(Vec3(0, 1, 0));
        return o->add_component<Rigidbody>();
    }
    // Physics steps without the rest of the frame, so counts are exact.
    void steps(int n) {
        // At 0.02 seconds a step, 50 steps make one second. Fixed updates and the removal of
        // destroyed components are not driven from here; tests that need them call frames().
        for (int i = 0; i < n; ++i) world().fixed_step(0.02f);
    }
    // World height of the ground under a world x and z. It only subtracts the terrain's position,
    // so it holds for a terrain that is neither turned nor scaled. With the terrain at (-10, 2,
    // 5), the point (-2.5, 21.3) samples the field at (7.5, 16.3) and adds 2.
    float ground(Vec3 terrain_at, float x, float z) {
        return terrain_at.y + field_->sample_height(x - terrain_at.x, z - terrain_at.z);
    }

    // Set by terrain(); ground() and the normal checks dereference it, so a test must make its
    // terrain first.
    std::shared_ptr<HeightField> field_;
};

TEST_F(PhysicsTest, CapsuleFallsOntoTerrainAndRests) {
    Vec3 at(-10, 2, 5);
    terrain(at);
    Rigidbody* body = capsule("Animal", Vec3(-2.5f, 30, 21.3f));  // where the hills are nearly level
    // A capsule that tipped over on the slope would no longer have its origin at its foot, and the
    // height check below would mean nothing.
    body->set_constraints(kFreezeRotation);
    // Five seconds: time to fall from 30 and also to lose its speed, which the velocity check
    // needs.
    steps(250);
    Vec3 p = body->transform().position();
    EXPECT_NEAR(p.y, ground(at, p.x, p.z), 0.1f);  // the capsule's foot is at its origin
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    // The body came straight down and has not crept along the slope since landing.
    EXPECT_NEAR(p.x, -2.5f, 0.05f);
}

TEST_F(PhysicsTest, FastBodyDoesNotPassThroughTerrain) {
    terrain();
    Rigidbody* rock = e().world.create("Rock")->add_component<Rigidbody>();
    rock->game_object().add_component<SphereCollider>()->set_radius(0.3f);
    rock->transform().set_position(Vec3(30, 40, 30));
    rock->set_velocity(Vec3(0, -150, 0));  // 3 units a step, ten times its width
    // The rock starts at least 29 units above the hills, whose top is 11, and covers 3 units a
    // step, so it arrives after about ten steps. The others would carry it far below had it gone
    // through.
    steps(50);
    Vec3 p = rock->transform().position();
    // Only a lower bound, since the rock may bounce or roll. The ground is sampled where it ended
    // up, not where it was dropped.
    EXPECT_GT(p.y, ground(Vec3(0), p.x, p.z) - 0.1f);
}

TEST_F(PhysicsTest, RayFromAboveHitsTerrainAtSampledHeightAndNormal) {
    // Off the origin on all three axes, so a query that confused world and terrain coordinates
    // would show. The terrain covers x 100 to 164 and z -40 to 24.
    Vec3 at(100, -3, -40);
    GameObject* t = terrain(at);
    struct Case {
        float x, z;
    };
    // The points fall between samples, so the hit must lie on the interpolated surface. The third
    // is close to the far corner, at (63.9, 63.9) in the terrain's own coordinates.
    for (Case c : {Case{101.3f, -39.1f}, Case{130.77f, -12.4f}, Case{163.9f, 23.9f}, Case{112.5f, 0.25f}}) {
        RaycastHit hit;
        ASSERT_TRUE(world().ray_cast(Vec3(c.x, 50, c.z), Vec3(0, -1, 0), hit)) << c.x << "," << c.z;
        EXPECT_EQ(hit.game_object(), t);
        EXPECT_NEAR(hit.point.y, ground(at, c.x, c.z), 1e-3f);
        // The ray goes straight down from y 50, so its length is simply the height lost.
        EXPECT_NEAR(hit.distance, 50 - hit.point.y, 1e-3f);
        Vec3 n = field_->sample_normal(c.x - at.x, c.z - at.z);
        // For unit vectors a dot product above 0.9999 means they differ by less than about 0.8
        // degrees.
        EXPECT_GT(glm::dot(hit.normal, n), 0.9999f) << c.x << "," << c.z;
    }
    RaycastHit hit;
    // From y 50 a ray of 30 ends at y 20, while the highest ground possible here is 11 - 3 = 8.
    EXPECT_FALSE(world().ray_cast(Vec3(110, 50, -30), Vec3(0, -1, 0), hit, 30)) << "too short to reach";
    // x 90 is ten units short of the terrain's edge at 100. This cast has no length limit, so only
    // its place can make it miss.
    EXPECT_FALSE(world().ray_cast(Vec3(90, 50, -30), Vec3(0, -1, 0), hit)) << "beside the terrain";
}

TEST_F(PhysicsTest, RayCastHonoursLayersAndTriggers) {
    // Both stand across the ray, the zone's near face at z 4.5 and the wall's at 9.5. The zone is
    // therefore the answer whenever it counts, and the wall shows that it was passed over.
    GameObject* wall = box("Wall", Vec3(0, 0, 10), Vec3(4, 4, 1));
    GameObject* zone = box("Zone", Vec3(0, 0, 5), Vec3(4, 4, 1), true);
    struct Case {
        const char* what;
        int zone_layer;
        uint32_t mask;
        QueryTriggers triggers;
        GameObject* expect;
    };
    // Looked up by name, so the test does not depend on which bit the project gives the layer.
    int ignore = e().project.layer_index("Ignore Raycast");
    Case cases[] = {
        {"triggers are hit by default", 0, kDefaultRaycastLayers, QueryTriggers::Collide, zone},
        {"unless told not to", 0, kDefaultRaycastLayers, QueryTriggers::Ignore, wall},
        {"Ignore Raycast is not in the default mask", ignore, kDefaultRaycastLayers, QueryTriggers::Collide, wall},
        {"but an explicit mask reaches it", ignore, 1u << ignore, QueryTriggers::Collide, zone},
        {"a mask without the layers hits nothing", 0, 1u << 5, QueryTriggers::Collide, nullptr},
    };
    for (const Case& c : cases) {
        // No step runs between this and the cast, so a layer change has to reach queries at once.
        zone->set_layer(c.zone_layer);
        RaycastHit hit;
        bool got = world().ray_cast(Vec3(0, 0, 0), Vec3(0, 0, 1), hit, kInfinity, c.mask, c.triggers);
        // The hit is read only when the cast succeeded; a miss is turned into null so that it
        // compares with the expected object.
        EXPECT_EQ(got ? hit.game_object() : nullptr, c.expect) << c.what;
    }
}

TEST_F(PhysicsTest, TriggerReportsEnterStayExitOnceEach) {
    GameObject* zone = box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
    auto* zone_log = zone->add_component<ContactLog>();
    Rigidbody* ball = e().world.create("Ball")->add_component<Rigidbody>();
    ball->game_object().add_component<SphereCollider>()->set_radius(0.25f);
    auto* ball_log = ball->game_object().add_component<ContactLog>();
    ball->transform().set_position(Vec3(-3, 0, 0));
    ball->set_use_gravity(false);
    // 5 units a second is 0.1 a step. Centre to centre the two overlap from x -1.25 to 1.25, so
    // the ball enters after about 18 steps and has reached x 3, well clear, after 60.
    ball->set_velocity(Vec3(5, 0, 0));
    steps(60);  // passes through the 2.5-unit overlap in 25 steps
    EXPECT_EQ(zone_log->count("trigger_enter:Ball"), 1);
    EXPECT_EQ(zone_log->count("trigger_exit:Ball"), 1);
    int stays = zone_log->count("trigger_stay:Ball");
    // The first touching step reports the enter instead of a stay, so 25 steps of overlap give
    // about 24 stays. The range leaves room for a step either way at the edges.
    EXPECT_GE(stays, 23);
    EXPECT_LE(stays, 26);
    EXPECT_EQ(ball_log->count("trigger_enter:Zone"), 1);
    // The exact number may vary, but both sides must be told of the same steps.
    EXPECT_EQ(ball_log->count("trigger_stay:Zone"), stays);
    EXPECT_EQ(ball_log->count("trigger_exit:Zone"), 1);
    // Enter comes first and exit last.
    EXPECT_EQ(zone_log->events.front(), "trigger_enter:Ball");
    EXPECT_EQ(zone_log->events.back(), "trigger_exit:Ball");
}

TEST_F(PhysicsTest, ARayCastFromAnExitLeavesNoFreedColliderInTheWorld) {
    GameObject* zone = box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
    auto* caster = zone->add_component<RayOnExit>();
    // A body whose collider sits on a child, as a creature's model does.
    Rigidbody* body = e().world.create("Creature")->add_component<Rigidbody>();
    // Without gravity the model stays inside the zone, so the only exit is the one the test
    // causes.
    body->set_use_gravity(false);
    GameObject* model = e().world.create("Model", &body->game_object());
    model->add_component<CapsuleCollider>()->set_center(Vec3(0, -0.5f, 0));
    steps(3);
    model->set_active(false);  // the exit's ray cast brings the world up to date
    // No step has run since the deactivation, so the exit, and the cast within it, must have
    // happened inside set_active().
    ASSERT_EQ(caster->casts, 1);
    RaycastHit hit;
    for (int i = 0; i < 3; ++i) {
        // The zone is ignored as a trigger, so the model's capsule is the only thing this ray
        // could meet. It was switched off and must not be found.
        EXPECT_FALSE(
            world().ray_cast(Vec3(0, -0.5f, 5), Vec3(0, 0, -1), hit, 20, kDefaultRaycastLayers, QueryTriggers::Ignore));
        // A step between the casts makes the simulation itself, and not only the queries, go over
        // the world again.
        steps(1);
    }
}

TEST_F(PhysicsTest, DeactivatingAnObjectEndsItsContactsWithExit) {
    GameObject* zone = box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
    auto* zone_log = zone->add_component<ContactLog>();
    // At y -0.5 the capsule's centre is at y 0.5, well within the zone.
    Rigidbody* ball = capsule("Ball", Vec3(0, -0.5f, 0));
    ball->set_use_gravity(false);
    steps(3);
    ASSERT_EQ(zone_log->count("trigger_enter:Ball"), 1);
    ball->game_object().set_active(false);
    // Told from within set_active(), without waiting for a step.
    EXPECT_EQ(zone_log->count("trigger_exit:Ball"), 1);
    steps(3);
    EXPECT_EQ(zone_log->count("trigger_exit:Ball"), 1);
    // The first three steps gave one enter and two stays. Still two means that no stay was
    // reported while the object was inactive.
    EXPECT_EQ(zone_log->count("trigger_stay:Ball"), 2);
    ball->game_object().set_active(true);
    steps(1);
    // Coming back inside the zone is a new touch, so it starts with an enter rather than going on
    // with stays.
    EXPECT_EQ(zone_log->count("trigger_enter:Ball"), 2);
}

TEST_F(PhysicsTest, CollisionContactsReachTheBodyAndTheGround) {
    GameObject* floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    auto* floor_log = floor->add_component<ContactLog>();
    Rigidbody* body = capsule("Body", Vec3(0, 1, 0));
    body->set_constraints(kFreezeRotation);
    auto* body_log = body->game_object().add_component<ContactLog>();
    steps(100);
    EXPECT_EQ(body_log->count("collision_enter:Floor"), 1);
    EXPECT_EQ(floor_log->count("collision_enter:Body"), 1);
    // 100 steps less the 23 of the fall leave 77, one of which is the enter, so about 76 stays are
    // expected.
    EXPECT_GE(body_log->count("collision_stay:Floor"), 75);  // lands after 23 steps, then one a step
    body->set_velocity(Vec3(0, 10, 0));
    // At 10 units a second the body rises nearly 2 units in these 0.2 seconds, far enough to part
    // from the floor for good.
    steps(10);
    EXPECT_EQ(body_log->count("collision_exit:Floor"), 1);
    EXPECT_EQ(floor_log->count("collision_exit:Body"), 1);
}

TEST_F(PhysicsTest, FreezeAllHoldsABodyStillUnderForce) {
    Rigidbody* body = capsule("Body", Vec3(3, 10, 3));
    body->set_constraints(kFreezeAll);
    for (int i = 0; i < 50; ++i) {
        // Added again before each step, so the body is pushed throughout the second and not only
        // at its start.
        body->add_force(Vec3(300, 500, -200));
        body->add_torque(Vec3(50, 50, 50));
        steps(1);
    }
    EXPECT_NEAR(glm::length(body->transform().position() - Vec3(3, 10, 3)), 0, 1e-5f);
    EXPECT_NEAR(angle_between(body->transform().rotation(), identity_quat()), 0, 1e-3f);
    body->set_constraints(kFreezeNone);
    // The upward 500 of the earlier steps must not have piled up while the body was frozen: on
    // release it would throw the body up instead of letting it fall below 9.9.
    steps(10);
    EXPECT_LT(body->transform().position().y, 9.9f) << "falls once released";
}

TEST_F(PhysicsTest, FreezingOneAxisKeepsTheOthersFree) {
    Rigidbody* body = capsule("Body", Vec3(0, 10, 0));
    // Freezing y also has to cancel gravity, which is left on here.
    body->set_constraints(kFreezePositionY | kFreezeRotation);
    body->add_force(Vec3(50, 0, 0), ForceMode::Impulse);
    steps(10);
    Vec3 p = body->transform().position();
    EXPECT_NEAR(p.y, 10, 1e-5f);
    // The impulse of 50 would carry a body of mass 1 about 10 units in 0.2 seconds, so the bound
    // of 1 only asks that x is free.
    EXPECT_GT(p.x, 1);
}

TEST_F(PhysicsTest, SphereCastUpwardHitsLowBoxAndIgnoresTriggerThere) {
    // Its underside is at 2.5 - 0.5 = 2. The trigger below it spans y 0.95 to 1.45, so it lies in
    // the way and is met first unless ignored.
    box("Ceiling", Vec3(0, 2.5f, 0), Vec3(4, 1, 4));
    box("Mist", Vec3(0, 1.2f, 0), Vec3(4, 0.5f, 4), true);
    RaycastHit hit;
    ASSERT_TRUE(world().sphere_cast(Vec3(0, 0.25f, 0), 0.25f, kUp, hit, 3, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.game_object()->name(), "Ceiling");
    // The distance is how far the sphere travels, not how far the contact point lies from where
    // its centre began, which would be 1.75.
    EXPECT_NEAR(hit.distance, 1.5f, 0.01f);  // the sphere's top, at 0.5, meets the box's underside at 2
    EXPECT_NEAR(hit.point.y, 2, 0.01f);
    // The normal points out of the box that was hit, back towards the sphere, hence downwards.
    EXPECT_NEAR(hit.normal.y, -1, 0.01f);
    ASSERT_TRUE(world().sphere_cast(Vec3(0, 0.25f, 0), 0.25f, kUp, hit, 3, kAllLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.game_object()->name(), "Mist");
    // The gap is 1.5, so a cast of 1.4 stops just under the ceiling.
    EXPECT_FALSE(world().sphere_cast(Vec3(0, 0.25f, 0), 0.25f, kUp, hit, 1.4f, kAllLayers, QueryTriggers::Ignore))
        << "too short";
}

TEST_F(PhysicsTest, ExplosionPushesAwayWithLinearFalloff) {
    struct Case {
        float distance;
        float expect_speed;
    };
    // Impulse of 10 on a mass of 1, radius 20: speed 10 * (1 - d / 20); none beyond the radius.
    for (Case c : {Case{5, 7.5f}, Case{10, 5}, Case{25, 0}}) {
        Rigidbody* body = capsule("Body", Vec3(c.distance, 0, 0));
        body->set_use_gravity(false);
        body->add_explosion_force(10, Vec3(0), 20, 0, ForceMode::Impulse);
        // Read without a step, so an impulse changes the velocity at once. The distance runs to
        // the body's origin and not to the capsule's near side: from 4.5 the speed would be 10 *
        // (1 - 4.5 / 20) = 7.75 instead of 7.5.
        EXPECT_NEAR(body->velocity().x, c.expect_speed, 1e-4f) << c.distance;
        // The capsule's centre is one unit above the explosion, yet the push is level.
        EXPECT_NEAR(body->velocity().y, 0, 1e-4f);
        // Removed at once, so the next case's body is alone.
        e().world.destroy_immediate(&body->game_object());
    }
    Rigidbody* body = capsule("Lifted", Vec3(10, 0, 0));
    body->add_explosion_force(10, Vec3(0), 20, 10, ForceMode::Impulse);
    // Gravity is on for this body, but no step has run, so the vertical speed comes from the
    // explosion alone.
    EXPECT_GT(body->velocity().y, 0) << "an upward modifier lifts";
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndMovePosition) {
    Rigidbody* body = capsule("Platform", Vec3(0, 5, 0));
    body->set_is_kinematic(true);
    steps(20);
    EXPECT_NEAR(body->transform().position().y, 5, 1e-5f) << "no gravity on a kinematic body";
    // Takes effect in the next step, which is why a step follows before the transform is read.
    body->move_position(Vec3(1, 5, 0));
    steps(1);
    EXPECT_NEAR(body->transform().position().x, 1, 1e-5f);
    // Moves the object behind the body's back. The next step must carry the body along, or the ray
    // below would find nothing at the new place.
    body->transform().set_position(Vec3(4, 4, 4));
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(world().ray_cast(Vec3(4, 20, 4), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.rigidbody(), body);
}

TEST_F(PhysicsTest, CapsuleHeightChangesAtRunTime) {
    box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    Rigidbody* body = capsule("Body", Vec3(0, 0, 0));
    body->set_constraints(kFreezeRotation);
    // Lets the capsule settle on the floor, so that the change of height happens to a body already
    // in contact.
    steps(20);
    RaycastHit hit;
    ASSERT_TRUE(world().ray_cast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
    // The default capsule is 2 high and stands at y 0, so its top is at 2.
    EXPECT_NEAR(hit.point.y, 2, 0.02f);
    auto* capsule = body->get_component<CapsuleCollider>();
    capsule->set_height(1);
    // Height and centre change together to keep the foot at 0: with the centre left at 1, a
    // capsule of height 1 would hang with its foot at 0.5.
    capsule->set_center(Vec3(0, 0.5f, 0));
    ASSERT_TRUE(world().ray_cast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
    // The cast comes before any step, so queries must see the new shape straight away.
    EXPECT_NEAR(hit.point.y, 1, 0.02f);
    // The new shape must neither sink into the floor nor be thrown off it.
    steps(20);
    EXPECT_NEAR(body->transform().position().y, 0, 0.05f) << "still standing on the floor";
}

TEST_F(PhysicsTest, ChildColliderMovesWithParentBody) {
    Rigidbody* body = e().world.create("Body")->add_component<Rigidbody>();
    body->set_use_gravity(false);
    // The collider sits two units from the body that carries it, so a hit tells the two apart:
    // game_object() is the child, rigidbody() the parent's body.
    GameObject* child = e().world.create("Shell", &body->game_object());
    child->transform().set_local_position(Vec3(0, 0, 2));
    child->add_component<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(world().ray_cast(Vec3(0, 10, 2), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.game_object(), child);
    EXPECT_EQ(hit.rigidbody(), body);
    body->set_velocity(Vec3(10, 0, 0));
    // 10 units a second for 0.2 seconds moves the body, and the child with it, 2 units along x.
    steps(10);
    EXPECT_NEAR(child->transform().position().x, 2, 1e-3f);
    ASSERT_TRUE(world().ray_cast(Vec3(2, 10, 2), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.game_object(), child);
}

TEST_F(PhysicsTest, TeleportMovesTheBodyAndStopsIt) {
    Rigidbody* body = capsule("Body", Vec3(0, 20, 0));
    body->set_angular_velocity(Vec3(0, 3, 0));
    steps(20);
    ASSERT_LT(body->velocity().y, -3);
    body->transform().set_position(Vec3(50, 5, 50));
    // The call follows the new position, which the body takes over without a step. Both velocities
    // drop to zero, unlike with object_shifted(), which keeps the motion.
    world().object_teleported(body->game_object());
    EXPECT_EQ(body->velocity(), Vec3(0));
    EXPECT_EQ(body->angular_velocity(), Vec3(0));
    EXPECT_NEAR(glm::length(body->position() - Vec3(50, 5, 50)), 0, 1e-5f);
    std::string dump;
    world().describe(body->game_object(), dump);
    // The text is matched word for word, down to three decimals, so a change in how describe()
    // writes must be followed here.
    EXPECT_NE(dump.find("physics: body in the world, velocity (0.000, 0.000, 0.000)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("physics: CapsuleCollider on the body of \"Body\""), std::string::npos) << dump;
}

// A world root shifted for far travel: a ray cast right after finds the ground where it went, and
// the falling body under the root keeps falling as fast.
TEST_F(PhysicsTest, ShiftMovesWhatIsUnderTheObjectAtOnceAndKeepsItsMotion) {
    // The root starts at the origin, so hanging the ground and the body under it does not move
    // them.
    GameObject* root = e().world.create("World");
    box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20))->transform().set_parent(&root->transform());
    Rigidbody* body = capsule("Body", Vec3(0, 20, 0));
    body->transform().set_parent(&root->transform());
    steps(20);
    Vec3 velocity = body->velocity();
    ASSERT_LT(velocity.y, -3);

    const Vec3 shift(-100, 0, 30);
    root->transform().set_position(shift);
    // Called on the root alone, yet the ground and the body below it must follow, and before any
    // step, as the casts that come next show.
    world().object_shifted(*root);
    RaycastHit hit;
    ASSERT_TRUE(world().ray_cast(shift + Vec3(0, 5, 0), Vec3(0, -1, 0), hit, 10));
    EXPECT_EQ(hit.game_object()->name(), "Ground");
    EXPECT_FALSE(world().ray_cast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit, 10)) << "nothing left where it was";
    EXPECT_NEAR(glm::length(body->velocity() - velocity), 0, 1e-4f);
    Vec3 before = body->position();
    steps(1);
    // Read as motion, a jump of 100 units in one step would be 5000 units a second.
    EXPECT_NEAR(body->position().x, before.x, 1e-3f) << "no push from the jump";
    EXPECT_LT(body->position().y, before.y);
}

TEST_F(PhysicsTest, BodyAndCollidersLoadFromContent) {
    // nlohmann::json makes an object of a braced list whose elements are all pairs starting with a
    // string, and an array of other lists. A pair of braces dropped or added here changes the
    // structure without a compile error.
    nlohmann::json scene = {
        {"objects",
         {{{"name", "Crate"},
           {"position", {0, 3, 0}},
           {"components",
            {{{"type", "Rigidbody"},
              {"fields",
               {{"mass", 4}, {"drag", 0.5}, {"use_gravity", false}, {"constraints", 126}, {"velocity", {1, 0, 0}}}}},
             {{"type", "BoxCollider"},
              {"fields", {{"size", {2, 2, 2}}, {"center", {0, 1, 0}}, {"is_trigger", false}}}}}}}}}};
    ObjectSet objects;
    std::string error;
    ASSERT_TRUE(build_objects(scene, "crate", e().content, objects, error)) << error;
    // Taken before the set is moved away. The world then owns the object, and the pointer stays
    // good because the object itself does not move.
    GameObject* crate = objects.front().get();
    e().world.adopt(std::move(objects));
    auto* body = crate->get_component<Rigidbody>();
    EXPECT_EQ(body->mass(), 4);
    // The 126 in the scene is 2 + 4 + 8 + 16 + 32 + 64, six flags, and has to equal kFreezeAll.
    EXPECT_EQ(body->constraints(), kFreezeAll);
    EXPECT_EQ(body->velocity(), Vec3(1, 0, 0)) << "a velocity set before the body was built is kept";
    RaycastHit hit;
    ASSERT_TRUE(world().ray_cast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 5, 1e-3f);  // 3 + centre 1 + half of 2
}

// Forces added in a fixed update act in that frame's step, and contacts arrive after it.
class Pusher : public Behaviour {
    // Needs a Rigidbody on the same object and a journal set before its first fixed update, as
    // neither pointer is checked. The journal belongs to the test and must outlive these calls.
    WC_CLASS(Pusher)
    std::vector<std::string>* journal = nullptr;
    void on_fixed_update() override {
        journal->push_back("fixed");
        get_component<Rigidbody>()->add_force(Vec3(0, -50, 0));
    }
    void on_collision_enter(const Collision& c) override { journal->push_back("enter:" + c.game_object()->name()); }
};
WC_REGISTER(Pusher, Behaviour, "PhysicsTestPusher") {}

TEST_F(PhysicsTest, FrameRunsFixedUpdatesThenTheStepThenContacts) {
    box("Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    // Starts just above the floor, so the landing is still to come and happens within the few
    // frames below.
    Rigidbody* body = capsule("Body", Vec3(0, 0.05f, 0));
    body->set_constraints(kFreezeRotation);
    std::vector<std::string> journal;
    body->game_object().add_component<Pusher>()->journal = &journal;
    frames(1);  // behaviours start after the first frame's physics
    frames(6);
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "fixed");
    auto enter = std::find(journal.begin(), journal.end(), "enter:Floor");
    ASSERT_NE(enter, journal.end());
    EXPECT_NE(enter, journal.begin());
    // The journal should read "fixed", perhaps several times, and then "enter:Floor". With the
    // contact delivered ahead of the step, the entry would not directly follow a fixed update in
    // this way.
    EXPECT_EQ(*(enter - 1), "fixed") << "the contact comes after the step that the fixed update fed";
}


TEST_F(PhysicsTest, KinematicBodyEntersStillTriggerButDoesNotCollideWithGround) {
    GameObject* zone = box("Zone", Vec3(0, 1, 0), Vec3(2, 2, 2), true);
    auto* zone_log = zone->add_component<ContactLog>();
    GameObject* floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    auto* floor_log = floor->add_component<ContactLog>();
    Rigidbody* mover = capsule("Mover", Vec3(-5, 0, 0));
    mover->set_is_kinematic(true);
    // Ten steps of one unit take the mover from x -5 to 5. With radius 0.5 it overlaps the zone,
    // which spans x -1 to 1, only at x -1, 0 and 1, so it has time to enter, stay and leave.
    for (int i = 0; i < 10; ++i) {
        mover->move_position(mover->position() + Vec3(1, 0, 0));
        steps(1);
    }
    EXPECT_EQ(zone_log->count("trigger_enter:Mover"), 1);
    EXPECT_EQ(zone_log->count("trigger_exit:Mover"), 1);
    // The mover's foot is at the floor's top all the way, so it is touch without a report and not
    // distance that keeps this log empty.
    EXPECT_TRUE(floor_log->events.empty()) << "a kinematic body only pushes moving bodies";
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsColliderStill) {
    Rigidbody* body = capsule("Crate", Vec3(0, 5, 0));
    steps(5);
    float y = body->transform().position().y;
    // A reference to the object is kept because only its body is destroyed; the body pointer must
    // not be used afterwards.
    GameObject& crate = body->game_object();
    e().world.destroy(body);
    // The body asked to be destroyed is gone once a frame has run; steps() alone is not used for
    // that here.
    frames(1);
    ASSERT_EQ(crate.get_component<Rigidbody>(), nullptr);
    steps(20);
    EXPECT_FLOAT_EQ(crate.transform().position().y, y) << "no longer falls";
    RaycastHit hit;
    ASSERT_TRUE(world().ray_cast(Vec3(0, 20, 0), Vec3(0, -1, 0), hit));
    // The collider still answers queries, but now belongs to no body.
    EXPECT_EQ(hit.game_object(), &crate);
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

// A crate's body taken away leaves its collider still on the floor: two still colliders do not
// touch, so its contact with the floor ends, awake or asleep when the body went.
TEST_F(PhysicsTest, ABodyTakenAwayEndsItsCollidersContactsWithStillColliders) {
    for (bool asleep : {false, true}) {
        e().world.clear();
        box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
        GameObject* crate = box("Crate", Vec3(0, 0.6f, 0), Vec3(1, 1, 1));
        Rigidbody* body = crate->add_component<Rigidbody>();
        auto* log = crate->add_component<ContactLog>();
        // 30 steps are enough for the crate to drop 0.1 and settle, but too few for it to fall
        // asleep; 200 steps are enough for both. The assertions that follow check that the case is
        // really the one meant.
        steps(asleep ? 200 : 30);
        ASSERT_EQ(body->is_sleeping(), asleep);
        ASSERT_EQ(log->count("collision_enter:Floor"), 1);
        e().world.destroy(body);
        frames(1);
        // Drops all that was heard up to the removal, so the exit counted below must come in the
        // steps after it.
        log->events.clear();
        steps(5);
        EXPECT_EQ(log->count("collision_exit:Floor"), 1) << (asleep ? "asleep" : "awake");
        EXPECT_EQ(log->count("collision_stay:Floor"), 0) << (asleep ? "asleep" : "awake");
        // The world's own list of contacts must agree with the events, and not merely stop
        // reporting.
        EXPECT_EQ(world().contact_count(*crate->get_component<BoxCollider>()), 0) << (asleep ? "asleep" : "awake");
    }
}

TEST_F(PhysicsTest, QueriesPassOverCollidersTheyStartInside) {
    capsule("Self", Vec3(0, 0, 0));
    box("Ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    box("Roof", Vec3(0, 4, 0), Vec3(10, 1, 10));
    RaycastHit hit;
    // Starts at y 0.1 inside the standing capsule. The ray ignores that capsule and finds the
    // ground 0.1 further down.
    ASSERT_TRUE(world().ray_cast(Vec3(0, 0.1f, 0), Vec3(0, -1, 0), hit, 0.2f));
    EXPECT_EQ(hit.game_object()->name(), "Ground");
    EXPECT_NEAR(hit.distance, 0.1f, 1e-3f);
    // The sphere starts wholly inside the capsule and resting on the ground. Its top is at 0.5 and
    // the roof's underside at 3.5, which makes the 3.0 expected below.
    ASSERT_TRUE(world().sphere_cast(Vec3(0, 0.25f, 0), 0.25f, kUp, hit, 5, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.game_object()->name(), "Roof");
    EXPECT_NEAR(hit.distance, 3.0f, 0.01f);
}

// A crate resting on a floor falls asleep, keeps reporting its contact one stay a step, and wakes
// for each of the things that should move it, its contact going on (not beginning again) until it
// leaves the floor.
TEST_F(PhysicsTest, ARestingBodySleepsKeepsItsContactAndWakesWhenDisturbed) {
    struct Case {
        const char* what;
        std::function<void(GameObject& crate, GameObject& floor)> disturb;
        std::function<bool(GameObject& crate, Vec3 rested)> moved;
        bool leaves_the_floor;
    };
    // The bounds are loose because they only need to tell motion from rest after 20 steps. The
    // impulse of 400 on a mass of 20, for one, gives 20 units a second, far more than the 0.2
    // needed.
    auto rose = [](GameObject& c, Vec3 rested) { return c.transform().position().y > rested.y + 0.2f; };
    auto fell = [](GameObject& c, Vec3 rested) { return c.transform().position().y < rested.y - 0.2f; };
    auto slid = [](GameObject& c, Vec3 rested) { return c.transform().position().x > rested.x + 0.1f; };
    // A move by hand puts the crate 3 units up, so being above its old place proves nothing. Its
    // check asks that it has dropped below 2.5 since, which only an awake body does.
    const Case cases[] = {
        {"a force",
         [](GameObject& c, GameObject&) { c.get_component<Rigidbody>()->add_force(Vec3(0, 400, 0), ForceMode::Impulse); },
         rose, true},
        {"a velocity", [](GameObject& c, GameObject&) { c.get_component<Rigidbody>()->set_velocity(Vec3(0, 5, 0)); }, rose,
         true},
        {"a move by hand",
         [](GameObject& c, GameObject&) { c.transform().set_position(c.transform().position() + Vec3(0, 3, 0)); },
         [](GameObject& c, Vec3 rested) { return c.transform().position().y < rested.y + 2.5f; }, true},
        {"its ground going", [](GameObject&, GameObject& floor) { floor.set_active(false); }, fell, true},
        {"a body running into it",
         [this](GameObject& c, GameObject&) {
             Rigidbody* ball = e().world.create("Ball")->add_component<Rigidbody>();
             ball->game_object().add_component<SphereCollider>()->set_radius(0.3f);
             ball->set_mass(50);
             ball->transform().set_position(c.transform().position() + Vec3(-2, 0, 0));
             ball->set_use_gravity(false);
             // The gap between ball and crate is 2 - 0.3 - 0.5 = 1.2 units, or ten steps at 0.12
             // each, which leaves half of the 20 steps for the push to show.
             ball->set_velocity(Vec3(6, 0, 0));
         },
         slid, false},
    };
    for (const Case& c : cases) {
        // Also removes the ball of an earlier case. The log goes with its crate, so its counts
        // start from zero.
        e().world.clear();
        GameObject* floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
        GameObject* crate = box("Crate", Vec3(0, 0.6f, 0), Vec3(1, 1, 1));
        Rigidbody* body = crate->add_component<Rigidbody>();
        body->set_mass(20);
        auto* log = crate->add_component<ContactLog>();
        steps(200);
        ASSERT_TRUE(body->is_sleeping()) << c.what;
        const int stays = log->count("collision_stay:Floor");
        steps(10);
        // Exactly one stay a step, although the sleeping body is not being simulated.
        EXPECT_EQ(log->count("collision_stay:Floor"), stays + 10) << c.what;
        const Vec3 rested = crate->transform().position();
        c.disturb(*crate, *floor);
        steps(20);
        EXPECT_FALSE(body->is_sleeping()) << c.what;
        EXPECT_TRUE(c.moved(*crate, rested)) << c.what << " left it at " << crate->transform().position().y;
        // Counted over the crate's whole life, so the one enter is that of its first landing.
        EXPECT_EQ(log->count("collision_enter:Floor"), 1) << c.what << ": woken, not touching anew";
        EXPECT_EQ(log->count("collision_exit:Floor"), c.leaves_the_floor ? 1 : 0) << c.what;
    }
}

// Touches are told only where a behaviour listens, so a sleeping crate's stays must still reach a
// listener on the ground's side, or on the body's object when the collider sits on a child of it.
TEST_F(PhysicsTest, ASleepingTouchReachesAListenerOnEitherSide) {
    struct Case {
        const char* what;
        bool collider_on_child;
        bool log_on_floor;
        const char* heard;
    };
    const Case cases[] = {
        {"the ground's side", false, true, "collision_stay:Crate"},
        {"the body's object, its collider on a child", true, false, "collision_stay:Floor"},
    };
    for (const Case& c : cases) {
        e().world.clear();
        GameObject* floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
        // In the second case the body's object has no collider of its own: the box named "Crate"
        // becomes its child, and the floor's contact has to find its way up to the log on the
        // parent.
        GameObject* crate = c.collider_on_child ? e().world.create("Body") : box("Crate", Vec3(0, 0.6f, 0), Vec3(1, 1, 1));
        if (c.collider_on_child) {
            crate->transform().set_position(Vec3(0, 0.6f, 0));
            box("Crate", Vec3(0, 0.6f, 0), Vec3(1, 1, 1))->transform().set_parent(&crate->transform());
        }
        Rigidbody* body = crate->add_component<Rigidbody>();
        body->set_mass(20);
        // Only one side listens, so a touch dropped because the other side has no listener would
        // leave the count where it was.
        auto* log = (c.log_on_floor ? floor : crate)->add_component<ContactLog>();
        steps(200);
        ASSERT_TRUE(body->is_sleeping()) << c.what;
        const int stays = log->count(c.heard);
        steps(10);
        EXPECT_EQ(log->count(c.heard), stays + 10) << c.what;
    }
}

// Only classes that override a contact or trigger hook are told, however far up they do.
TEST_F(PhysicsTest, TheRegistryKnowsWhichClassesHearContacts) {
    struct Case {
        const ClassInfo& type;
        bool hears;
    };
    const Case cases[] = {
        {ContactLog::static_class(), true},       // every hook
        {RayOnExit::static_class(), true},        // one hook
        {QuietContactLog::static_class(), true},  // its base's hooks
        {Deaf::static_class(), false},            // other hooks only
        {BoxCollider::static_class(), false},     // not a behaviour
    };
    // Reads a flag of the class itself, so no object is made and no step is run.
    for (const Case& c : cases) EXPECT_EQ(c.type.hears_contacts, c.hears) << c.type.name;
}

// A crate asleep on the floor with nobody listening is still touching it; a listener added then,
// on either side, hears it stay from the next step on, as if it had always listened.
TEST_F(PhysicsTest, AListenerAddedToASleepingTouchHearsItStay) {
    struct Case {
        const char* what;
        bool on_floor;
        const char* heard;
    };
    const Case cases[] = {
        {"on the crate", false, "collision_stay:Floor"},
        {"on the floor", true, "collision_stay:Crate"},
    };
    for (const Case& c : cases) {
        e().world.clear();
        GameObject* floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
        GameObject* crate = box("Crate", Vec3(0, 0.6f, 0), Vec3(1, 1, 1));
        Rigidbody* body = crate->add_component<Rigidbody>();
        steps(200);
        ASSERT_TRUE(body->is_sleeping()) << c.what;
        // The world keeps the contact although nobody has been told of it; that is what a later
        // listener picks up.
        EXPECT_EQ(world().contact_count(*crate->get_component<BoxCollider>()), 1) << c.what;
        auto* log = (c.on_floor ? floor : crate)->add_component<ContactLog>();
        steps(5);
        // Five stays in five steps, so not even the first step after adding the listener is
        // missed.
        EXPECT_EQ(log->count(c.heard), 5) << c.what;
        EXPECT_EQ(log->events.size(), 5u) << c.what << ": no enter, no exit";
        // Adding a listener must not wake the crate.
        EXPECT_TRUE(body->is_sleeping()) << c.what;
    }
}

// Handlers run on the step's settled list of events, so what one does to the world (destroy a
// body it is told about, deactivate, add or teleport one) leaves the events still to come intact:
// a body gone ends its touch with one exit and no stay after it, a body added enters in the next step.
TEST_F(PhysicsTest, AHandlerChangingTheWorldLeavesTheStepsOtherEventsIntact) {
    struct Case {
        const char* what;
        std::function<void(GameObject& zone, GameObject& other)> act;
        const char* gone;   // the ball whose touch ends, or none
        const char* added;  // the ball that enters in the next step, or none
    };
    // The balls float without gravity and, at their places here, do not touch one another, so the
    // zone's log hears of nothing but the zone's own touches.
    auto ball = [this](const std::string& name, Vec3 at) {
        Rigidbody* b = e().world.create(name)->add_component<Rigidbody>();
        b->game_object().add_component<SphereCollider>()->set_radius(0.25f);
        b->set_use_gravity(false);
        b->transform().set_position(at);
        return b;
    };
    const Case cases[] = {
        {"destroys the other ball", [this](GameObject&, GameObject& other) { e().world.destroy_immediate(&other); }, "Ball2",
         nullptr},
        {"deactivates the other ball", [](GameObject&, GameObject& other) { other.set_active(false); }, "Ball2", nullptr},
        {"adds a ball", [&](GameObject&, GameObject&) { ball("Ball3", Vec3(0, 1, 0)); }, nullptr, "Ball3"},
        {"teleports the other ball away",
         [this](GameObject&, GameObject& other) {
             other.transform().set_position(Vec3(30, 0, 0));
             world().object_teleported(other);
         },
         "Ball2", nullptr},
    };
    for (const Case& c : cases) {
        e().world.clear();
        GameObject* zone = box("Zone", Vec3(0, 0, 0), Vec3(4, 4, 4), true);
        auto* log = zone->add_component<ContactLog>();
        auto* meddler = zone->add_component<Meddler>();
        ball("Ball1", Vec3(-1, 0, 0));
        GameObject& other = ball("Ball2", Vec3(1, 0, 0))->game_object();
        // One enter and two stays for both balls, so the meddling happens amid settled touches.
        steps(3);
        ASSERT_EQ(log->count("trigger_enter:Ball2"), 1) << c.what;
        log->events.clear();
        meddler->when = "Ball1";  // told before Ball2, made after it
        // Captures locals by reference, which is sound because it runs inside the steps below. In
        // the first case it destroys other, which is not used again after that.
        meddler->act = [&] { c.act(*zone, other); };
        // The action fires in the first of these steps. An added ball then enters in the second
        // and stays in the third, hence one of each below.
        steps(3);
        if (c.gone) {
            auto exit = std::find(log->events.begin(), log->events.end(), std::string("trigger_exit:") + c.gone);
            ASSERT_NE(exit, log->events.end()) << c.what;
            // The assertion before this guarantees that exit points at an entry, so exit + 1 is at
            // most the end of the list.
            EXPECT_EQ(std::count(exit + 1, log->events.end(), std::string("trigger_stay:") + c.gone), 0) << c.what;
            EXPECT_EQ(log->count(std::string("trigger_exit:") + c.gone), 1) << c.what;
        }
        if (c.added) {
            EXPECT_EQ(log->count(std::string("trigger_enter:") + c.added), 1) << c.what;
            EXPECT_EQ(log->count(std::string("trigger_stay:") + c.added), 1) << c.what;
        }
        // One stay in each of the three steps, including the one whose handler changed the world.
        EXPECT_EQ(log->count("trigger_stay:Ball1"), 3) << c.what;
    }
}

// Within a step, triggers are told before collisions; a collision's point missing for one step is
// not yet a parting, so a crate lifted off its floor hears the floor's exit a step after the zone's.
TEST_F(PhysicsTest, AStepTellsTriggersThenCollisionsAndACollisionEndsAStepLate) {
    box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    // Spans y -1 to 3, so the resting crate is in the zone and on the floor at once and hears both
    // in the same step.
    box("Zone", Vec3(0, 1, 0), Vec3(4, 4, 4), true);
    GameObject* crate = box("Crate", Vec3(0, 0.6f, 0), Vec3(1, 1, 1));
    crate->add_component<Rigidbody>();
    auto* log = crate->add_component<ContactLog>();
    steps(50);
    log->events.clear();
    steps(2);
    // The whole list is compared, so order and absence of extra events are tested together.
    EXPECT_EQ(log->events, (std::vector<std::string>{"trigger_stay:Zone", "collision_stay:Floor", "trigger_stay:Zone",
                                                     "collision_stay:Floor"}));
    log->events.clear();
    crate->transform().set_position(Vec3(0, 10, 0));
    world().object_teleported(*crate);
    steps(2);
    // In the first step after the jump the zone's exit is told, while the floor still reports a
    // stay; the floor's exit follows in the second step.
    EXPECT_EQ(log->events, (std::vector<std::string>{"trigger_exit:Zone", "collision_stay:Floor", "collision_exit:Floor"}));
}

// A still trigger moved onto a sleeping body hears it enter, as it would an awake one.
TEST_F(PhysicsTest, AStillTriggerMovedOntoASleepingBodyHearsItEnter) {
    box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    GameObject* crate = box("Crate", Vec3(0, 0.6f, 0), Vec3(1, 1, 1));
    Rigidbody* body = crate->add_component<Rigidbody>();
    // Starts clear of the crate, spanning x 5 to 7, so no touch exists when the crate falls
    // asleep.
    GameObject* zone = box("Zone", Vec3(6, 0.5f, 0), Vec3(2, 2, 2), true);
    auto* log = zone->add_component<ContactLog>();
    steps(200);
    ASSERT_TRUE(body->is_sleeping());
    // Neither the zone nor the crate is moving by itself here, so the overlap must be noticed from
    // the changed transform alone.
    zone->transform().set_position(Vec3(0, 0.5f, 0));
    steps(2);
    EXPECT_EQ(log->count("trigger_enter:Crate"), 1);
}

// Keeps the contacts of the last collision stay it heard.
class LastContacts : public Behaviour {
    WC_CLASS(LastContacts)
    std::vector<ContactPoint> contacts;
    // Replaces what was kept before instead of adding to it, and copies the points so that they
    // can be read after the callback has returned.
    void on_collision_stay(const Collision& c) override { contacts = c.contacts; }
};
WC_REGISTER(LastContacts, Behaviour, "PhysicsTestLastContacts") {}

// A body of one convex collider is simulated on the collider's own shape, which Bullet places at
// the collider's centre; one with a second collider keeps a compound around its origin. A tiny
// sphere inside the capsule makes the second body a compound of the same size, mass and reach, so
// everything either shows must agree: queries, contacts, moves by hand, velocity, pushes.
TEST_F(PhysicsTest, ABodyOnItsOwnShapeActsAsTheCompoundOfThatShape) {
    struct Case {
        const char* name;
        Vec3 center;  // of the body's capsule
        bool kinematic;
        // Appends its measurements to seen in a fixed order, because the two runs are later
        // compared value by value by index.
        std::function<void(Rigidbody&, Vec3 site, std::vector<float>& seen)> run;
    };
    auto note = [](std::vector<float>& seen, Vec3 v) { seen.insert(seen.end(), {v.x, v.y, v.z}); };
    auto note_turn = [](std::vector<float>& seen, Quat q) {
        // q and -q are the same rotation. Choosing the one whose w is not negative lets two equal
        // turns compare equal part by part.
        if (q.w < 0) q = -q;
        seen.insert(seen.end(), {q.w, q.x, q.y, q.z});
    };
    // Puts the shape's centre one unit away from the body's origin. With no offset the two ways of
    // building the body would coincide, and a mistake in converting between them could not show.
    const Vec3 offset(0, 1, 0);
    const std::vector<Case> cases = {
        {"ray and sphere cast", offset, false,
         [&](Rigidbody& body, Vec3 site, std::vector<float>& seen) {
             RaycastHit hit;
             // Meets the side at z 0.1, off the axis, so the normal is slanted: the point lies at
             // x -0.49, from the square root of 0.25 - 0.01.
             ASSERT_TRUE(world().ray_cast(site + Vec3(-5, 1.2f, 0.1f), Vec3(1, 0, 0), hit, 10));
             EXPECT_EQ(hit.rigidbody(), &body);
             note(seen, hit.point - site);
             note(seen, hit.normal);
             ASSERT_TRUE(world().sphere_cast(site + Vec3(0.2f, 8, 0), 0.2f, Vec3(0, -1, 0), hit, 10));
             EXPECT_EQ(hit.rigidbody(), &body);
             note(seen, hit.point - site);
             seen.push_back(hit.distance);
         }},
        {"falls, lands and rests with its contacts", offset, false,
         [&](Rigidbody& body, Vec3 site, std::vector<float>& seen) {
             auto* log = body.game_object().add_component<LastContacts>();
             body.transform().set_position(site + Vec3(0, 3, 0));
             steps(80);
             ASSERT_FALSE(log->contacts.empty());
             // Points are recorded in the order given, so both bodies must report the same number
             // of contacts as well as the same values.
             for (const ContactPoint& c : log->contacts) {
                 note(seen, c.point - site);
                 note(seen, c.normal);
                 seen.push_back(c.separation);
             }
             note(seen, body.transform().position() - site);
             note(seen, body.velocity());
         }},
        {"rests by walls it is near but does not touch", offset, false,
         [&](Rigidbody& body, Vec3 site, std::vector<float>& seen) {
             // A compound drops a child's points once the child's bounds part from the other's, and
             // keeps points only as far out as the whole compound's reach allows.
             auto* log = body.game_object().add_component<ContactLog>();
             body.set_use_gravity(false);
             // The near face is at 1.01 - 0.5 = 0.51, against the capsule's radius of 0.5.
             box("Beside", site + Vec3(1.01f, 1, 0), Vec3(1, 2, 1));  // 0.01 from the capsule's side
             // An edge 0.02 from its side, within its bounds: near enough for the compound's reach.
             const float corner = 0.52f / std::sqrt(2.0f);
             // Puts the box's upright edge at x and z -0.3677 from the site, which is 0.52 from
             // the capsule's axis. The edge lies inside the square bounds of 0.5 around the
             // capsule, though the surfaces are 0.02 apart.
             box("Corner", site - Vec3(corner + 2, -2, corner + 2), Vec3(4));
             steps(10);
             seen.push_back(float(log->count("collision_stay:Beside")));
             seen.push_back(float(log->count("collision_stay:Corner")));
             // Without this, two bodies that both reported nothing would pass as agreeing.
             EXPECT_GT(log->count("collision_stay:Corner"), 0);
         }},
        {"teleported, then falls", offset, false,
         [&](Rigidbody& body, Vec3 site, std::vector<float>& seen) {
             // Lets contacts with the floor form first, so the teleport has something to leave
             // behind.
             steps(30);
             body.transform().set_position(site + Vec3(3, 4, 1));
             world().object_teleported(body.game_object());
             // Taken before the next step, to compare where the teleport itself puts the body.
             note(seen, body.position() - site);
             steps(10);
             note(seen, body.transform().position() - site);
             note(seen, body.velocity());
         }},
        {"moved and turned by move_position and move_rotation", offset, false,
         [&](Rigidbody& body, Vec3 site, std::vector<float>& seen) {
             body.set_use_gravity(false);
             body.move_position(site + Vec3(1, 2, 0));
             body.move_rotation(euler_degrees(Vec3(90, 0, 0)));
             steps(1);
             note(seen, body.transform().position() - site);
             note_turn(seen, body.transform().rotation());
             // The transform and the body are read separately, since the body's own position has
             // to be worked back from a shape centred elsewhere.
             note(seen, body.position() - site);
             note_turn(seen, body.rotation());
             RaycastHit hit;  // the capsule now lies along z, its centre one unit from the origin
             // The origin is at (1, 2, 0) and the capsule reaches from z 0 to 2. At z 1.9 the ray
             // meets the round end, 0.4 past that end's centre, so the hit is at y 2 + 0.3 = 2.3.
             ASSERT_TRUE(world().ray_cast(site + Vec3(1, 7, 1.9f), Vec3(0, -1, 0), hit, 10));
             EXPECT_EQ(hit.rigidbody(), &body);
             note(seen, hit.point - site);
         }},
        {"slides on with its velocity and drag", offset, false,
         [&](Rigidbody& body, Vec3 site, std::vector<float>& seen) {
             body.set_use_gravity(false);
             body.set_drag(0.5f);
             body.set_velocity(Vec3(3, 0.5f, 1));
             steps(25);
             note(seen, body.transform().position() - site);
             note(seen, body.velocity());
         }},
        {"pushed away by an explosion", offset, false,
         [&](Rigidbody& body, Vec3 site, std::vector<float>& seen) {
             body.set_use_gravity(false);
             // Off to one side and level with neither the origin nor the capsule's centre, so a
             // push aimed at the wrong one of them would give another velocity.
             body.add_explosion_force(50, site + Vec3(-1, 0.5f, 0), 5, 0, ForceMode::Impulse);
             steps(5);
             note(seen, body.velocity());
             note(seen, body.transform().position() - site);
         }},
        {"turns about its origin once its rotations are set free", offset, false,
         [&](Rigidbody& body, Vec3 site, std::vector<float>& seen) {
             body.set_use_gravity(false);
             // Builds the body with its rotations still frozen, so the next line changes a body
             // that is already being simulated.
             steps(1);
             body.set_constraints(kFreezeNone);
             body.set_angular_velocity(Vec3(0, 0, 2));
             steps(10);
             // Turning about the capsule's centre instead would swing the origin away from the
             // site, which these values would reveal.
             note(seen, body.transform().position() - site);
             note_turn(seen, body.transform().rotation());
         }},
        {"kinematic, moved into a crate it pushes", Vec3(0), true,
         [&](Rigidbody& body, Vec3 site, std::vector<float>& seen) {
             GameObject* crate = box("Crate", site + Vec3(1.6f, 0.5f, 0), Vec3(1));
             auto* crate_body = crate->add_component<Rigidbody>();
             body.transform().set_position(site + Vec3(0, 0.5f, 0));
             // The capsule's front is at 0.5 and the crate's face at 1.1, so at 0.05 a step they
             // meet after about 12 steps, and the other 8 push the crate.
             for (int i = 1; i <= 20; ++i) {
                 body.move_position(site + Vec3(0.05f * float(i), 0.5f, 0));
                 steps(1);
             }
             note(seen, body.velocity());
             note(seen, crate->transform().position() - site);
             note(seen, crate_body->velocity());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One list for each way of building the body: index 0 for the capsule alone, index 1 for
        // the compound.
        std::vector<float> seen[2];
        for (int compound = 0; compound < 2; ++compound) {
            e().world.clear();
            box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
            // Away from the origin, so that positions relative to the site differ from world
            // positions.
            const Vec3 site(1, 0, -2);
            Rigidbody* body = capsule("Body", site);
            body->get_component<CapsuleCollider>()->set_center(c.center);
            if (compound) {
                auto* inner = body->game_object().add_component<SphereCollider>();
                inner->set_radius(0.05f);
                inner->set_center(c.center);
            }
            // Applied to both bodies before the run; a run that needs free rotation lifts it
            // itself.
            body->set_constraints(kFreezeRotation);
            body->set_is_kinematic(c.kinematic);
            c.run(*body, site, seen[compound]);
        }
        // A failed ASSERT inside a run leaves only that lambda and can cut its list short, so the
        // lengths are compared before the values are paired.
        ASSERT_EQ(seen[0].size(), seen[1].size());
        for (size_t i = 0; i < seen[0].size(); ++i) EXPECT_NEAR(seen[0][i], seen[1][i], 1e-4f) << "value " << i;
    }
}

}  // namespace wc::test
