#include <functional>
#include <thread>
#include <utility>

#include "CoreContent.h"

namespace wc::test {

using WorldTest = CoreEngineTest;

TEST_F(WorldTest, HooksFollowTheFrameOrder) {
    auto* r = make<Recorder>("x");
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"r:awake", "r:enable"}));
    Recorder::journal.clear();
    r->invoke("Count", 0);
    e().step(0.02);                                                                             // exactly one physics step
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"r:start", "r:update", "r:late"}));  // not started: no fixed
    Recorder::journal.clear();
    e().step(0.02);
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"r:fixed", "r:update", "r:late"}));
    EXPECT_EQ(r->counter, 1);
}

// Changes other components from inside its update, once; it has no other frame hook.
class Meddler : public Behaviour {
    WC_CLASS(Meddler)
    std::function<void()> meddle;
    void on_update() override {
        Recorder::journal.push_back("m:update");
        if (auto once = std::exchange(meddle, nullptr)) once();
    }
};
WC_REGISTER(Meddler, Behaviour, "WorldTestMeddler") {}

// Hears the late step only.
class LateListener : public Behaviour {
    WC_CLASS(LateListener)
    void on_late_update() override { Recorder::journal.push_back("l:late"); }
};
WC_REGISTER(LateListener, Behaviour, "WorldTestLateListener") {}

// Every hook it has comes from its base.
class PlainRecorder : public Recorder {
    WC_CLASS(PlainRecorder)
};
WC_REGISTER(PlainRecorder, Recorder, "WorldTestPlainRecorder") {}

// The frame steps call only the components whose class has the hook, yet in creation order
// across classes, and each sees what earlier hooks of the same step did: one switched on runs
// in that step when it comes later, one switched off is skipped, one added starts next frame,
// and one destroyed runs until the frame's destruction step.
TEST_F(WorldTest, FrameHooksRunInCreationOrderAndSeeChangesMadeDuringTheStep) {
    auto recorder = [&](const char* label, Recorder* r) {
        r->label = label;
        return r;
    };
    Recorder* a = recorder("a", make<Recorder>("a"));
    auto* m = make<Meddler>("m");
    make<LateListener>("l");
    Recorder* b = recorder("b", make<Recorder>("b"));
    Recorder* q = recorder("q", make<PlainRecorder>("q"));
    Recorder* c = recorder("c", make<Recorder>("c"));
    e().step(0.02);
    a->set_enabled(false);
    c->set_enabled(false);
    m->meddle = [&] {
        a->set_enabled(true);  // earlier in order: its update has had its turn
        c->set_enabled(true);
        b->set_enabled(false);
        recorder("n", m->game_object().add_component<Recorder>());
        e().world.destroy(&q->game_object());
    };
    Recorder::journal.clear();
    e().step(0.02);
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"b:fixed", "q:fixed",                             //
                                                           "m:update", "a:enable", "c:enable", "b:disable",  //
                                                           "r:awake", "r:enable",   // labelled after its awake
                                                           "q:update", "c:update",  //
                                                           "a:late", "l:late", "q:late", "c:late",  //
                                                           "q:disable", "q:destroy"}));
    Recorder::journal.clear();
    e().step(0.02);
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"a:fixed", "c:fixed",                            //
                                                           "n:start",                                       //
                                                           "a:update", "m:update", "c:update", "n:update",  //
                                                           "a:late", "l:late", "c:late", "n:late"}));
}

// Objects and components destroyed in turn, the world's lists closing their gaps in between: each
// leaves only itself out of the frame steps and the searches.
TEST_F(WorldTest, DestroyingInTurnLeavesOutOnlyWhatWasDestroyed) {
    std::vector<Recorder*> recorders;
    for (const char* label : {"a", "b", "c", "d", "e", "f"}) {
        recorders.push_back(make<Recorder>(label));
        recorders.back()->label = label;
    }
    auto* extra = recorders[5]->game_object().add_component<Recorder>();
    extra->label = "f2";
    e().world.destroy(&recorders[1]->game_object());
    frames(1);
    e().world.destroy(recorders[3]);  // the component only; its object stays
    frames(1);
    e().world.destroy_immediate(&recorders[0]->game_object());
    e().world.destroy(extra);
    frames(1);
    Recorder::journal.clear();
    e().step(0.02);  // exactly one physics step
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"c:fixed", "e:fixed", "f:fixed", "c:update", "e:update",
                                                           "f:update", "c:late", "e:late", "f:late"}));
    EXPECT_EQ(e().world.find_objects_of_type<Recorder>().size(), 3u);
    EXPECT_NE(e().world.find("d"), nullptr);
}

TEST_F(WorldTest, AnInactiveObjectWakesWhenFirstActivated) {
    GameObject* parent = e().world.create("parent");
    parent->set_active(false);
    auto* r = make<Recorder>("child", parent);
    EXPECT_TRUE(Recorder::journal.empty());
    EXPECT_FALSE(r->game_object().active_in_hierarchy());
    parent->set_active(true);
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"r:awake", "r:enable"}));
    parent->set_active(false);
    EXPECT_EQ(Recorder::journal.back(), "r:disable");
}

TEST_F(WorldTest, CopyingATemplateWakesTheCopyAtOnceAndRedirectsInnerReferences) {
    GameObject* tmpl = e().world.create("wolf");
    GameObject* head = e().world.create("head", tmpl);
    GameObject* outside = e().world.create("outside");
    auto* r = tmpl->add_component<Recorder>();
    r->target = head;
    r->targets = {head, outside};
    tmpl->set_active(false);
    Recorder::journal.clear();

    GameObject* copy = e().world.instantiate(*tmpl, Vec3(1, 2, 3), identity_quat());
    EXPECT_TRUE(Recorder::journal.empty());  // the template was inactive, so is the copy
    copy->set_active(true);
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"r:awake", "r:enable"}));
    auto* cr = copy->get_component<Recorder>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->target.get(), &copy->transform().find("head")->game_object());
    EXPECT_EQ(cr->targets[1].get(), outside);
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
}

TEST_F(WorldTest, ADestroyedObjectReadsAsNoneInAFieldAndInASearch) {
    auto* watcher = make<Recorder>("watcher");
    GameObject* wolf = e().world.create("wolf");
    wolf->set_tag("enemy");
    watcher->target = wolf;
    e().world.destroy(wolf, 0.5f);
    frames(20);
    EXPECT_EQ(watcher->target.get(), wolf);
    EXPECT_EQ(e().world.find_with_tag("enemy"), wolf);
    frames(20);
    EXPECT_FALSE(watcher->target);
    EXPECT_EQ(e().world.find_with_tag("enemy"), nullptr);
    EXPECT_EQ(e().world.find("wolf"), nullptr);
}

TEST_F(WorldTest, SearchesSeeActiveObjectsOnlyExceptByType) {
    GameObject* a = e().world.create("a");
    GameObject* b = e().world.create("b");
    a->set_tag("enemy");
    b->set_tag("enemy");
    b->add_component<Recorder>();
    b->set_active(false);
    EXPECT_EQ(e().world.find_all_with_tag("enemy"), std::vector<GameObject*>{a});
    EXPECT_EQ(e().world.find_object_of_type<Recorder>(), nullptr);
    EXPECT_NE(e().world.find_object_of_type<Recorder>(true), nullptr);
    EXPECT_EQ(e().world.find("b"), nullptr);
    EXPECT_EQ(e().world.find_any("b"), b);
}

// A search kept from frame to frame finds what find_with_tag finds after every change: objects
// tagged, retagged, switched off and on, destroyed, and the search made in another world.
TEST_F(WorldTest, AKeptTagSearchFindsWhatAFreshSearchFinds) {
    TagSearch search("enemy");
    EXPECT_EQ(search.first_active(e().world), nullptr);  // kept before any object has the tag
    GameObject* a = e().world.create("a");
    GameObject* b = e().world.create("b");
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a tagged", [&] { a->set_tag("enemy"); }},
        {"b tagged", [&] { b->set_tag("enemy"); }},
        {"a switched off", [&] { a->set_active(false); }},
        {"a on again", [&] { a->set_active(true); }},
        {"a retagged", [&] { a->set_tag("Player"); }},
        {"a tagged again", [&] { a->set_tag("enemy"); }},  // made first, so found first
        {"b destroyed",
         [&] {
             e().world.destroy(b);
             frames(1);
         }},
        {"a put under an object switched off",
         [&] {
             GameObject* off = e().world.create("off");
             a->transform().set_parent(&off->transform());
             off->set_active(false);
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(search.first_active(e().world), e().world.find_with_tag("enemy")) << what;
    }
    Engine other(config());
    GameObject* there = other.world.create("there");
    there->set_tag("enemy");
    EXPECT_EQ(search.first_active(other.world), there);
}

TEST_F(WorldTest, TransformKeepsWorldPoseWhenReparented) {
    GameObject* parent = e().world.create("parent");
    parent->transform().set_position(Vec3(10, 0, 0));
    parent->transform().set_rotation(angle_axis(90, kUp));
    GameObject* child = e().world.create("child");
    child->transform().set_position(Vec3(10, 0, 5));
    child->transform().set_parent(&parent->transform());
    EXPECT_NEAR(glm::distance(child->transform().position(), Vec3(10, 0, 5)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(parent->transform().forward(), Vec3(1, 0, 0)), 0, 1e-5);  // +90 yaw faces right
    EXPECT_NEAR(glm::distance(child->transform().local_position(), Vec3(-5, 0, 0)), 0, 1e-5);
}

// World poses are kept between reads: every change above an object (or to it) must show in the
// next read, so each change here follows a read of the pose it replaces.
TEST_F(WorldTest, AWorldPoseFollowsEveryChangeAboveIt) {
    GameObject* top = e().world.create("top");
    GameObject* middle = e().world.create("middle", top);
    GameObject* leaf = e().world.create("leaf", middle);
    GameObject* elsewhere = e().world.create("elsewhere");
    elsewhere->transform().set_position(Vec3(0, 7, 0));
    leaf->transform().set_local_position(Vec3(1, 0, 0));
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"top moved", [&] { top->transform().set_position(Vec3(5, 0, 0)); }},
        {"top turned", [&] { top->transform().set_rotation(angle_axis(90, kUp)); }},
        {"middle moved locally", [&] { middle->transform().set_local_position(Vec3(0, 2, 0)); }},
        {"middle scaled", [&] { middle->transform().set_local_scale(Vec3(3, 1, 2)); }},
        {"middle turned locally", [&] { middle->transform().set_local_rotation(angle_axis(30, kRight)); }},
        {"middle turned by angles", [&] { middle->transform().set_local_euler_angles(Vec3(0, 45, 0)); }},
        {"middle rotated", [&] { middle->transform().rotate(Vec3(0, 0, 20)); }},
        {"top translated", [&] { top->transform().translate(Vec3(0, 0, 4)); }},
        {"middle moved under another", [&] { middle->transform().set_parent(&elsewhere->transform(), false); }},
        {"the other moved", [&] { elsewhere->transform().set_position(Vec3(-3, 1, 0)); }},
        {"middle taken out, keeping its pose", [&] { middle->transform().set_parent(nullptr); }},
        {"leaf moved", [&] { leaf->transform().set_position(Vec3(2, 2, 2)); }},
    };
    for (const auto& [what, change] : changes) {
        (void)leaf->transform().position();
        (void)leaf->transform().rotation();
        change();
        Quat turn = identity_quat();  // worked out afresh from the local rotations
        for (const Transform* t = &leaf->transform(); t; t = t->parent()) turn = t->local_rotation() * turn;
        EXPECT_NEAR(glm::distance(leaf->transform().position(), Vec3(leaf->transform().local_to_world()[3])), 0, 1e-4)
            << what;
        EXPECT_NEAR(glm::distance(leaf->transform().forward(), turn * kForward), 0, 1e-5) << what;
    }
}

TEST_F(WorldTest, RunTimeObjectsBelongUnderTheTopOfTheirMakersHierarchy) {
    GameObject* root = e().world.create("World");
    GameObject* player = e().world.create("Player", root);
    GameObject* blast = e().world.create("TreeBlast", player);
    GameObject* loner = e().world.create("Loner");
    EXPECT_EQ(e().world.spawn_parent(*blast), root);
    EXPECT_EQ(e().world.spawn_parent(*player), root);
    EXPECT_EQ(e().world.spawn_parent(*root), nullptr) << "a top-level maker makes top-level objects";
    EXPECT_EQ(e().world.spawn_parent(*loner), nullptr);
}

TEST_F(WorldTest, PersistentObjectsSurviveASceneLoad) {
    GameObject* keeper = e().world.create("keeper");
    e().world.create("scenery");
    e().world.dont_destroy_on_load(keeper);
    std::string error;
    ASSERT_TRUE(e().scenes.load_now(1, error)) << error;
    EXPECT_EQ(e().world.find("keeper"), keeper);
    EXPECT_EQ(e().world.find("scenery"), nullptr);
    EXPECT_EQ(e().scenes.active_index(), 1);
}

TEST_F(WorldTest, BackgroundLoadReportsProgressThenActivatesOnTheMainThread) {
    auto op = e().scenes.load_async("Play");
    std::vector<float> progress;
    for (int i = 0; i < 20 && !op->is_done(); ++i) {
        progress.push_back(op->progress());
        frames(1);
    }
    ASSERT_TRUE(op->is_done());
    EXPECT_FALSE(op->failed()) << op->error();
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(e().scenes.active_index(), 1);
    // Headless loads take six frames whatever the worker's pace, so a run repeats exactly.
    const std::vector<float> expected = {0.0f, 0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f};
    ASSERT_EQ(progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6) << i;
}

// What a scene's objects need before they show (the window's animal meshes) is prepared on the
// thread that built them, before any of them is active: a background load's worker, or the caller.
TEST_F(WorldTest, TheBuiltHookSeesEverySceneBeforeItIsActive) {
    struct Seen {
        size_t objects = 0;
        bool active_scene_was_older = false;
        bool on_main_thread = false;
    };
    std::vector<Seen> seen;
    const std::thread::id main_thread = std::this_thread::get_id();
    e().scenes.set_built_hook([&](const ObjectSet& objects) {
        seen.push_back({objects.size(), e().scenes.active_index() != 1, std::this_thread::get_id() == main_thread});
    });
    auto op = e().scenes.load_async("Play");
    for (int i = 0; i < 20 && !op->is_done(); ++i) frames(1);
    ASSERT_TRUE(op->is_done());
    std::string error;
    ASSERT_TRUE(e().scenes.load_now(0, error)) << error;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[0].objects, 0u);
    EXPECT_TRUE(seen[0].active_scene_was_older) << "the hook ran after the background load was active";
    EXPECT_FALSE(seen[0].on_main_thread) << "a background load's hook held up the main thread";
    EXPECT_GT(seen[1].objects, 0u);
    EXPECT_TRUE(seen[1].on_main_thread);
}

}  // namespace wc::test
