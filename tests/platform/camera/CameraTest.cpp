#include "fixtures/EngineFixture.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraObstacle.h"
#include "platform/camera/FollowCamera.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"

namespace wc::test {

class CameraTest : public EngineOnDataTest {
protected:
    Camera* camera(const std::string& name, const std::string& tag = "MainCamera") {
        Camera* c = make<Camera>(name);
        c->game_object().set_tag(tag);
        return c;
    }

    // An animal the main camera follows, over 40 m of ground whose trees are of one kind (none placed yet).
    struct FollowedOverTrees {
        GameObject* animal;
        FollowCamera* follow;
        Terrain* terrain;
    };
    FollowedOverTrees followed_over_trees(const std::string& prototype) {
        GameObject* animal = e().world.create("animal");
        auto* follow = camera("main")->game_object().add_component<FollowCamera>();
        follow->target = animal;
        Terrain* terrain = make<Terrain>("terrain");
        terrain->size = {40, 1, 40};
        terrain->resolution = 9;
        terrain->tree_prototypes = {prototype};
        terrain->rebuild();
        terrain->transform().set_position({-20, -1, -20});
        return {animal, follow, terrain};
    }
};

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(e().world), nullptr);
    camera("side", "Untagged");
    Camera* off = camera("off");
    off->set_enabled(false);
    EXPECT_EQ(Camera::main(e().world), nullptr);
    Camera* main = camera("main");
    EXPECT_EQ(Camera::main(e().world), main);
    main->game_object().set_active(false);
    EXPECT_EQ(Camera::main(e().world), nullptr);
}

TEST_F(CameraTest, AScreenCentreRayPointsAlongTheCamerasForwardAxis) {
    Camera* c = camera("main");
    c->transform().set_position({3, 4, 5});
    c->transform().set_euler_angles({20, 135, 0});
    Vec2 centre(e().device.screen_width / 2.0f, e().device.screen_height / 2.0f);
    Ray ray = Camera::main(e().world)->screen_point_to_ray(centre);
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

// On a phone a thumb rests on the 3D view (or taps a creature) while the other drags the look
// area: only the finger that went down first on the look area turns the view, each finger's
// motion is its own, and the drag ends when that finger lifts, whatever the others do.
TEST_F(CameraTest, OnlyTheFingerThatStartedOnTheLookAreaTurnsTheView) {
    GameObject* animal = e().world.create("animal");
    auto* follow = make<FollowCamera>("camera");
    follow->target = animal;
    follow->pitch = 0;
    follow->return_speed = 0;  // no swing back, so every frame's turn adds up
    frames(1);
    Input* input = e().system<Input>();
    struct Step {
        const char* what;
        std::vector<std::pair<int, Vec2>> down;  // finger, place (pixels from the bottom left)
        std::vector<int> up;
        float yaw;  // expected after the frame, degrees
    } steps[] = {
        {"a finger on the left half is no drag", {{3, {200, 300}}}, {}, 0},
        {"a second finger on the right starts the drag", {{3, {260, 300}}, {5, {1000, 300}}}, {}, 0},
        {"it moves 200 px while the first moves too", {{3, {400, 300}}, {5, {1200, 300}}}, {}, 50},
        {"a third finger on the right takes nothing over", {{8, {900, 300}}}, {}, 50},
        {"the third one's motion is not a drag", {{8, {1100, 300}}}, {}, 50},
        {"the dragging finger goes on", {{5, {1100, 300}}}, {}, 25},
        {"it lifts: the drag ends", {{8, {1200, 300}}}, {5}, 25},
        {"the others' motion still turns nothing", {{8, {900, 300}}, {3, {1000, 300}}}, {}, 25},
    };
    for (const Step& step : steps) {
        for (auto [finger, at] : step.down) input->set_touch(finger, at);
        for (int finger : step.up) input->release_touch(finger);
        frames(1);
        EXPECT_NEAR(follow->yaw(), step.yaw, 1e-3f) << step.what;
    }
}

// A drag of the same share of the screen turns the view alike on a 720-pixel window and on a
// phone of three pixels to the point (whose drag covers three times the pixels).
TEST_F(CameraTest, ADragTurnsTheViewByItsShareOfTheScreensHeight) {
    GameObject* animal = e().world.create("animal");
    auto* follow = make<FollowCamera>("camera");
    follow->target = animal;
    follow->return_speed = 0;
    Input* input = e().system<Input>();
    const struct {
        int height;
        float pixels, degrees;
    } cases[] = {{720, 200, 50}, {1440, 400, 50}, {1170, 200, 30.769f}};
    for (auto c : cases) {
        e().device.screen_width = c.height * 2;
        e().device.screen_height = c.height;
        frames(1);
        const float before = follow->yaw();
        input->set_touch({float(c.height) * 1.5f, 300});
        frames(1);
        input->set_touch({float(c.height) * 1.5f + c.pixels, 300});
        frames(1);
        input->release_touch();
        frames(1);
        EXPECT_NEAR(follow->yaw() - before, c.degrees, 1e-2f) << c.height << " pixels tall";
    }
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

// Whatever stands between the animal and where the camera would be (a wall, one of the terrain's
// trees, a rock marked as an obstacle) pulls the camera in front of it; once it is gone the camera
// eases back out to its distance.
TEST_F(CameraTest, TheFollowCameraStopsInFrontOfWhatItWouldPassInto) {
    const char* cases[] = {"wall", "tree", "rock"};
    for (const char* obstacle : cases) {
        SCOPED_TRACE(obstacle);
        e().world.clear();
        GameObject* animal = e().world.create("animal");
        GameObject* thing = nullptr;
        if (std::string(obstacle) == "wall") {
            thing = &make<BoxCollider>("wall")->game_object();
            thing->get_component<BoxCollider>()->set_size({6, 6, 0.4f});
        } else if (std::string(obstacle) == "tree") {
            auto* terrain = make<Terrain>("terrain");
            terrain->size = {40, 1, 40};
            terrain->resolution = 9;
            terrain->rebuild();
            terrain->transform().set_position({-20, -1, -20});
            TreeInstance tree;
            tree.position = {20.0f / 40, 0, 17.5f / 40};  // 2.5 behind the animal
            terrain->set_tree_instances({tree});
            thing = &terrain->game_object();
        } else {
            thing = &make<CameraObstacle>("rock")->game_object();
            thing->transform().set_local_scale({3, 2, 1.2f});
        }
        if (thing->name() != "terrain") thing->transform().set_position({0, 1, -2.5f});
        auto* follow = make<FollowCamera>("camera");
        follow->target = animal;
        frames(60);
        Vec3 pivot = animal->transform().position() + kUp * follow->look_height;
        float reach = distance(follow->transform().position(), pivot);
        EXPECT_LT(reach, 2.5f) << "the camera passed the " << obstacle;
        EXPECT_GT(reach, 0.5f);
        thing->set_active(false);
        frames(120);
        EXPECT_NEAR(distance(follow->transform().position(), pivot), follow->distance, 0.05f);
    }
}

// A predator close behind the animal, where the view behind it would not show it, makes the camera
// rise and back off until both are on the screen.
TEST_F(CameraTest, APredatorCloseBehindStaysInView) {
    GameObject* animal = e().world.create("animal");
    Camera* view = camera("main");
    auto* follow = view->game_object().add_component<FollowCamera>();
    follow->target = animal;
    follow->frame_tags = {"enemy"};
    frames(30);
    GameObject* wolf = e().world.create("wolf");
    wolf->set_tag("enemy");
    wolf->transform().set_position({0.5f, 0, -6});  // behind the camera, which stands 5 behind
    auto on_screen = [&](Vec3 p) {
        Vec3 s = view->world_to_screen_point(p);
        return s.z > 0 && s.x > 0 && s.x < float(e().device.screen_width) && s.y > 0 &&
               s.y < float(e().device.screen_height);
    };
    EXPECT_FALSE(on_screen(wolf->transform().position() + Vec3(0, 0.5f, 0)));
    frames(90);
    EXPECT_TRUE(on_screen(wolf->transform().position() + Vec3(0, 0.5f, 0)));
    EXPECT_TRUE(on_screen(animal->transform().position() + Vec3(0, 0.5f, 0)));
    // Gone again, the camera settles back behind the animal at its distance.
    wolf->transform().set_position({0, 0, 40});
    frames(240);
    EXPECT_NEAR(distance(follow->transform().position(), animal->transform().position() + kUp * follow->look_height),
                follow->distance, 0.05f);
}

// What stands between the animal and where the camera would be: the camera ends on the animal's side
// of it, with its near plane clear of it, and nothing hides the animal from it. Each obstacle is put
// where the camera stood before it came: a crown round that place, a creature across the arm to it.
TEST_F(CameraTest, TheCameraEndsOnTheAnimalsSideOfACanopyOrACreature) {
    struct Case {
        const char* what;
        float along;  // where on the arm from the animal to the camera's free place it stands, 0..1
    };
    // A crown centred beyond the camera's place still holds it in its edge.
    const Case cases[] = {{"pine crown", 1.0f},         {"broadleaf crown", 1.0f},
                          {"pine crown beyond", 1.25f}, {"broadleaf crown beyond", 1.25f},
                          {"clan member", 0.6f},        {"predator", 0.35f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e().world.clear();
        std::string kind = c.what;
        const bool crown = kind.find("crown") != std::string::npos;
        auto [animal, follow, terrain] = followed_over_trees(kind.starts_with("pine") ? "Pine" : "Oak");
        frames(90);
        const Vec3 pivot = animal->transform().position() + kUp * follow->look_height;
        const Vec3 free_eye = follow->transform().position();
        Vec3 place = glm::mix(pivot, free_eye, c.along);
        if (crown) {
            TreeInstance tree;
            tree.position = {(place.x + 20) / 40, 0, (place.z + 20) / 40};
            terrain->set_tree_instances({tree});
            // The fixture holds only if the camera's free place is in the crown.
            Vec3 base = terrain->tree_world_position(terrain->tree_instances().front());
            bool in_crown = false;
            for (const TreeSolid& solid : terrain->tree_solids(terrain->tree_instances().front()))
                in_crown |= solid.radius > 0.5f &&
                            glm::length(Vec2(free_eye.x - base.x, free_eye.z - base.z)) < solid.radius &&
                            free_eye.y - base.y > solid.bottom && free_eye.y - base.y < solid.top;
            ASSERT_TRUE(in_crown) << "the tree's crown does not reach the camera's place";
        } else {
            // A body that walks (a creature), lying across the arm.
            auto* body = make<Rigidbody>(kind);
            auto* capsule = body->game_object().add_component<CapsuleCollider>();
            capsule->set_direction(0);
            capsule->set_radius(0.35f);
            capsule->set_height(1.8f);
            capsule->set_center({0, 0.7f, 0});
            body->set_use_gravity(false);
            body->transform().set_position(place - Vec3(0, 0.7f, 0));
        }
        frames(90);
        Vec3 eye = follow->transform().position();
        const float near_room = 0.3f;  // at least the near plane's reach
        if (crown) {
            const TreeInstance& tree = terrain->tree_instances().front();
            Vec3 base = terrain->tree_world_position(tree);
            for (const TreeSolid& solid : terrain->tree_solids(tree)) {
                if (solid.radius <= 0) continue;
                float across = glm::length(Vec2(eye.x - base.x, eye.z - base.z));
                float up = eye.y - base.y;
                bool inside = across < solid.radius + near_room && up > solid.bottom - near_room &&
                              up < solid.top + near_room;
                EXPECT_FALSE(inside) << "the camera is in the crown";
            }
            EXPECT_LT(distance(eye, pivot), distance(base, pivot)) << "the camera went past the tree";
            EXPECT_TRUE(follow->faded_trees().empty()) << "a tree the camera got clear of is drawn see-through";
        } else {
            RaycastHit hit;
            Vec3 to_eye = eye - pivot;
            bool hidden = physics(e()).ray_cast(pivot, glm::normalize(to_eye), hit, glm::length(to_eye));
            EXPECT_FALSE(hidden) << "the " << kind << " stands between the camera and the animal";
        }
        EXPECT_GT(distance(eye, pivot), 1.0f) << "the camera sits on the animal";
    }
}

// An animal under a pine's low branches: no camera place on its side of the crown is clear, so the
// tree is named for the renderer to draw see-through, and only while the animal stays under it.
TEST_F(CameraTest, APineTheAnimalStandsUnderIsFadedWhileItIsInTheWay) {
    auto [animal, follow, terrain] = followed_over_trees("Pine");
    TreeInstance tree;
    tree.position = {20.0f / 40, 0, 19.0f / 40};  // a unit behind the animal: it stands in the crown's edge
    terrain->set_tree_instances({tree});
    frames(90);
    const TreeInstance& placed = terrain->tree_instances().front();
    Vec3 base = terrain->tree_world_position(placed);
    Vec3 pivot = animal->transform().position() + kUp * follow->look_height;
    bool under = false;
    for (const TreeSolid& solid : terrain->tree_solids(placed))
        under |= solid.radius > 0.5f && glm::length(Vec2(pivot.x - base.x, pivot.z - base.z)) < solid.radius &&
                 pivot.y - base.y < solid.top;
    ASSERT_TRUE(under) << "the fixture's animal is not under the crown";
    ASSERT_EQ(follow->faded_trees().size(), 1u) << "the pine in the way is drawn solid";
    EXPECT_EQ(follow->faded_trees().front(), 0u);

    animal->transform().set_position({0, 0, 12});  // walked out from under it, the tree well behind the camera's back
    follow->snap();
    frames(90);
    EXPECT_TRUE(follow->faded_trees().empty()) << "the pine stays see-through after the animal left it";
}

}  // namespace wc::test
