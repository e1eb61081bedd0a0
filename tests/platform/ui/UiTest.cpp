/*
 * Loads small UI scenes from JSON text, works their controls by direct calls, and checks the
 * values, bound calls and rectangles that result. A document passes through build_objects, where a
 * bad binding is refused with its location, and then into the world, where objects are looked up
 * by path. Recorder stands at the receiving end of bindings: its counter shows which calls ran and
 * with what arguments. Rectangles are computed for several screen shapes, and contrast is checked
 * without an engine.
 */
#include <cmath>
#include <limits>

#include "fixtures/EngineFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ScreenLayout.h"
#include "platform/ui/Text.h"

namespace wc::test {

class UiTest : public EngineOnDataTest {
protected:
    // Loads a document into the world; fails the test when it does not load.
    void load(const char* json) {
        ObjectSet out;
        std::string error;
        ASSERT_TRUE(build_objects(nlohmann::json::parse(json), "ui.json", e().content, out, error)) << error;
        e().world.adopt(std::move(out));
    }
    template <class T>
    T* find(const std::string& path) {
        // Null when the path names no object or the object lacks the component.
        GameObject* o = e().world.find(path);
        return o ? o->get_component<T>() : nullptr;
    }
};

TEST_F(UiTest, AnImagesFillStaysWithinZeroAndOneWhateverIsWritten) {
    const float inf = std::numeric_limits<float>::infinity();
    // The infinities land on the nearer end. NaN has to become 0: it fails every ordered
    // comparison, so a plain clamp might let it through.
    const struct {
        float written, kept;
    } cases[] = {
        {0.25f, 0.25f}, {1.5f, 1}, {-0.2f, 0}, {inf, 1}, {-inf, 0}, {std::nanf(""), 0}, {1, 1}, {0, 0},
    };
    auto* image = make<Image>("bar");
    for (auto c : cases) {
        image->set_fill_amount(c.written);
        EXPECT_EQ(image->fill_amount(), c.kept) << c.written;
        EXPECT_EQ(image->display_value(), nlohmann::json(c.kept));
    }
    // Repeated additions, as the meters make them, stop at the end of the range.
    image->set_fill_amount(0.9f);
    for (int i = 0; i < 5; ++i) image->set_fill_amount(image->fill_amount() + 0.3f);
    EXPECT_EQ(image->fill_amount(), 1.0f);
    // From 1 the fill goes to about 0.7, 0.4 and 0.1, and the fourth step, near -0.2, is cut to 0.
    for (int i = 0; i < 5; ++i) image->set_fill_amount(image->fill_amount() - 0.3f);
    EXPECT_EQ(image->fill_amount(), 0.0f);
}

TEST_F(UiTest, ContentFillsAreClampedToo) {
    load(R"j({"objects": [{"name": "bar", "components": [{"type": "Image", "fields": {"fill_amount": 3}}]}]})j");
    EXPECT_EQ(find<Image>("/bar")->fill_amount(), 1.0f);
}

TEST_F(UiTest, AButtonCallsItsBoundMethodsWithTheirArguments) {
    load(R"j({"objects": [
        {"name": "Shop", "components": [{"type": "Recorder"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Buy", "components": [{"type": "Button", "fields": {
                "on_click": ["/Shop:Recorder.Add(5)", "/Shop:Recorder.Count()"],
                "on_press": "/Shop:Recorder.Add(100)",
                "on_release": "/Shop:Recorder.Add(-100)"}}]}]}]})j");
    auto* shop = find<Recorder>("/Shop");
    auto* buy = find<Button>("/Canvas/Buy");
    // A click runs the whole on_click list: Add(5) and then Count(), which adds 1, make 6. It
    // leaves on_press and on_release alone; those add 100 and take it back below.
    buy->click();
    EXPECT_EQ(shop->counter, 6);
    buy->press();
    EXPECT_EQ(shop->counter, 106);
    buy->release();
    EXPECT_EQ(shop->counter, 6);

    buy->interactable = false;
    buy->click();
    buy->press();
    EXPECT_EQ(shop->counter, 6);
}

TEST_F(UiTest, AReleaseAfterTheButtonWasSwitchedOffStillClearsThePress) {
    load(R"j({"objects": [{"name": "Shop", "components": [{"type": "Recorder"},
        {"type": "Button", "fields": {"on_press": "/Shop:Recorder.Add(1)", "on_release": "/Shop:Recorder.Add(-1)"}}]}]})j");
    auto* button = find<Button>("/Shop");
    button->press();
    // Switched off between press and release: the release must still run on_release, taking the
    // counter from 1 back to 0, or whatever the press started would never be ended.
    button->interactable = false;
    button->release();
    EXPECT_EQ(find<Recorder>("/Shop")->counter, 0);
    EXPECT_FALSE(button->pressed());
}

TEST_F(UiTest, ABindingToAPanelSwitchesItOnAndOff) {
    // Panel is inactive from the start, so the binding has to find an inactive object when the
    // document loads.
    load(R"j({"objects": [{"name": "Panel", "active": false},
        {"name": "Open", "components": [{"type": "Button", "fields": {"on_click": "/Panel:GameObject.set_active(true)"}}]}]})j");
    find<Button>("/Open")->click();
    EXPECT_TRUE(e().world.find("Panel"));
}

TEST_F(UiTest, ABadBindingIsReportedAtLoadWithItsLocation) {
    // The cases fail at different stages: finding the object, the class, the component on the
    // object, the method, the arguments, and the syntax itself. Button is a known class that Shop
    // lacks, so its message differs from the one for Wizard.
    const struct {
        const char* binding;
        const char* message;
    } cases[] = {
        {"/Nowhere:Recorder.Add(1)", "no object at path \"/Nowhere\""},
        {"/Shop:Wizard.Add(1)", "no component class called \"Wizard\""},
        {"/Shop:Button.click()", "object \"Shop\" has no Button"},
        {"/Shop:Recorder.Sell(1)", "Recorder has no method called \"Sell\""},
        {"/Shop:Recorder.Add()", "Add takes 1 argument(s), got 0"},
        {"/Shop:Recorder.Add(\"five\")", "argument 1: expected an integer, got a string"},
        {"/Shop:Recorder.Add(1", "must end with ')'"},
        {"/Shop:Recorder.Add(1 2)", "not a list of values"},
        {"Recorder.Add(1)", "expected \"path:Component.method(args)\""},
        {"/Shop:GameObject.destroy()", "GameObject offers only set_active"},
    };
    for (auto c : cases) {
        nlohmann::json doc = nlohmann::json::parse(R"j({"objects": [{"name": "Shop", "components": [{"type": "Recorder"}]},
            {"name": "Buy", "components": [{"type": "Button"}]}]})j");
        // Indexing with a missing key creates it, so this adds fields to the Buy button. Its
        // place, second object and first component, is the /objects/1/components/0 expected in the
        // error.
        doc["objects"][1]["components"][0]["fields"]["on_click"] = c.binding;
        ObjectSet out;
        std::string error;
        EXPECT_FALSE(build_objects(doc, "bad.json", e().content, out, error)) << c.binding;
        EXPECT_NE(error.find("bad.json: /objects/1/components/0/fields/on_click"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(UiTest, ObjectNamesWithBracketsDotsAndColonsBind) {
    // The path itself holds a colon, a dot and brackets. The split must come at the colon before
    // Recorder; taking the first colon would cut the name at "Button (1)".
    load(R"j({"objects": [{"name": "Shop", "children": [{"name": "Button (1): v1.2", "components": [{"type": "Recorder"}]}]},
        {"name": "Buy", "components": [{"type": "Button", "fields": {"on_click": "/Shop/Button (1): v1.2:Recorder.Add(3)"}}]}]})j");
    find<Button>("/Buy")->click();
    EXPECT_EQ(find<Recorder>("/Shop/Button (1): v1.2")->counter, 3);
}

TEST_F(UiTest, ACopiedControlCallsTheCopyOfItsTarget) {
    load(R"j({"objects": [{"name": "Bar", "components": [{"type": "Recorder"}], "children": [
        {"name": "Hit", "components": [{"type": "Button", "fields": {"on_click": "/Bar:Recorder.Count()"}}]}]}]})j");
    GameObject* original = e().world.find("Bar");
    // The binding text names /Bar, but instantiate must point the copy's button at the copied
    // Recorder, as the two counters show.
    GameObject* copy = e().world.instantiate(*original);
    copy->transform().find("Hit")->game_object().get_component<Button>()->click();
    EXPECT_EQ(copy->get_component<Recorder>()->counter, 1);
    EXPECT_EQ(original->get_component<Recorder>()->counter, 0);
}

TEST_F(UiTest, ABindingWhoseTargetWasDestroyedIsLoggedNotCalled) {
    load(R"j({"objects": [{"name": "Shop", "components": [{"type": "Recorder"}]},
        {"name": "Buy", "components": [{"type": "Button", "fields": {"on_click": "/Shop:Recorder.Count()"}}]}]})j");
    // Destroyed after loading, when the binding has already been accepted; the click then has to
    // notice the missing target and log it.
    e().world.destroy_immediate(e().world.find("Shop"));
    find<Button>("/Buy")->click();
    EXPECT_TRUE(e().log.contains("its object no longer exists"));
}

TEST_F(UiTest, ASliderNotifiesOnlyWhenItsValueChanges) {
    load(R"j({"objects": [{"name": "Menu", "components": [{"type": "Recorder"},
        {"type": "Slider", "fields": {"value": 0.25, "on_value_changed": "/Menu:Recorder.Count()"}}]}]})j");
    auto* slider = find<Slider>("/Menu");
    auto* menu = find<Recorder>("/Menu");
    EXPECT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(menu->counter, 0);  // content sets the value quietly
    slider->set_value(0.5f);
    slider->set_value(0.5f);
    EXPECT_EQ(menu->counter, 1);
    // 7 is limited to 1, which differs from 0.5, so this counts as the second change.
    slider->set_value(7);
    EXPECT_EQ(slider->value(), 1.0f);
    // -3 is limited to 0 in the same way, but no call is made, so the counter remains 2.
    slider->set_value_without_notify(-3);
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(menu->counter, 2);
    slider->interactable = false;
    slider->drag_to(0.75f);
    EXPECT_EQ(slider->value(), 0.0f);
}

TEST_F(UiTest, AnInputFieldIsEditedOnlyWhileItAcceptsInput) {
    load(R"j({"objects": [{"name": "Name", "components": [{"type": "Recorder"},
        {"type": "InputField", "fields": {"character_limit": 5, "on_end_edit": "/Name:Recorder.Count()"}}]}]})j");
    auto* field = find<InputField>("/Name");
    // Typed before begin_edit, so it is dropped; otherwise it would use up the limit of 5
    // characters. "Whiskers" is later cut to "Whisk".
    field->type("ignored");
    field->begin_edit();
    EXPECT_TRUE(field->is_focused());
    field->type("Whiskers");
    field->end_edit();
    EXPECT_EQ(field->text, "Whisk");
    EXPECT_EQ(field->display_value(), "Whisk");
    EXPECT_EQ(find<Recorder>("/Name")->counter, 1);

    field->set_enabled(false);
    field->begin_edit();
    EXPECT_FALSE(field->is_focused());
    field->set_enabled(true);
    field->begin_edit();
    field->set_enabled(false);  // switching it off ends the edit
    EXPECT_FALSE(field->is_focused());
}

TEST_F(UiTest, RectanglesFollowTheirAnchors) {
    load(R"j({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "fields": {"reference_size": [1000, 500]}}],
        "children": [
          {"name": "Fill", "components": [{"type": "RectTransform", "fields": {
              "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [-20, -20]}}], "children": [
            {"name": "Corner", "components": [{"type": "RectTransform", "fields": {
                "anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [1, 0], "anchored_position": [-5, 5],
                "size": [100, 50]}}]}]}]}]})j");
    // The canvas keeps its reference height and takes the screen's shape: a corner control keeps
    // its size and stays at its corner.
    struct Case {
        // The canvas width is the reference height times the screen's aspect: 500 * 1024 / 768 =
        // 666.67, and 500 * 1560 / 720 = 1083.33.
        int screen_width, screen_height;
        float canvas_width;
    } cases[] = {{2000, 1000, 1000}, {1024, 768, 666.6667f}, {1560, 720, 1083.3334f}};
    for (const Case& c : cases) {
        e().device.screen_width = c.screen_width;
        e().device.screen_height = c.screen_height;
        Rect fill = find<RectTransform>("/Canvas/Fill")->canvas_rect();
        // Fill stretches over the canvas and its size of -20 makes it 20 units smaller each way,
        // leaving a margin of 10 on each side.
        EXPECT_EQ(fill.min, Vec2(10, 10)) << c.screen_width;
        EXPECT_NEAR(fill.max.x, c.canvas_width - 10, 1e-3) << c.screen_width;
        EXPECT_EQ(fill.max.y, 490) << c.screen_width;
        Rect corner = find<RectTransform>("/Canvas/Fill/Corner")->canvas_rect();
        // The right edge sits 5 inside Fill, which ends 10 inside the canvas, so the left edge is
        // width - 10 - 5 - 100, or 885 on a canvas 1000 wide. The lower edge is 10 + 5 = 15.
        EXPECT_NEAR(corner.min.x, c.canvas_width - 115, 1e-3) << c.screen_width;
        EXPECT_EQ(corner.size(), Vec2(100, 50)) << c.screen_width;
        EXPECT_EQ(corner.min.y, 15) << c.screen_width;
    }
}

// Contrast by relative luminance, with the usual reference pairs; a translucent backing is judged
// over the worse of black and white behind it.
TEST(Contrast, FollowsRelativeLuminanceAndJudgesTranslucentBackingsAtTheirWorst) {
    struct Case {
        Color text, backing;
        // The ratio is (lighter + 0.05) / (darker + 0.05) in luminance: 1.05 / 0.05 = 21 for white
        // on black. Half black over white gives a 0.5 grey of luminance 0.2140 and about 3.98;
        // over black the ratio would be 21, so the white case is the worse.
        double ratio;
    } cases[] = {
        {{1, 1, 1, 1}, {0, 0, 0, 1}, 21},
        {{0, 0, 0, 1}, {1, 1, 1, 1}, 21},
        {{1, 1, 1, 1}, {1, 1, 1, 1}, 1},
        {{0.4627f, 0.4627f, 0.4627f, 1}, {1, 1, 1, 1}, 4.54},  // #767676 on white, the lightest grey that passes
        {{1, 1, 1, 1}, {1, 0, 0, 1}, 4.0},
        {{1, 1, 1, 1}, {0, 0, 0, 0.5f}, 1.0 / (0.2140 + 0.05) * 1.05},  // half black over white: a mid grey
    };
    for (const Case& c : cases)
        EXPECT_NEAR(worst_contrast(c.text, c.backing), c.ratio, 0.02)
            << c.text.r << " on " << c.backing.r << " alpha " << c.backing.a;
}

TEST_F(UiTest, ATextShowsItsText) {
    load(
        R"j({"objects": [{"name": "Label", "components": [{"type": "Text", "fields": {"text": "Congratulation You Passed"}}]}]})j");
    // The text is shown as it stands in the content, so this string must match the one loaded
    // above character for character.
    EXPECT_EQ(find<Text>("/Label")->display_value(), "Congratulation You Passed");
}

}  // namespace wc::test
