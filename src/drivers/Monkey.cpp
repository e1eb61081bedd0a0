/*
 * Plays at random from a seeded generator: before_frame() rolls for sticks, buttons, a key, taps
 * and a stray touch, then watches how long the scene has stood still. It belongs before the
 * engine's step, and after_frame() after it, to drop a quit request raised in between.
 */
#include "drivers/Monkey.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "state/StoreKeys.h"

namespace wc {

Monkey::Monkey(Engine& engine, uint64_t seed, bool journal) : engine_(engine), random_(seed), journal_(journal) {
    // Goes on from the stored count, so a run after a kill keeps numbering where the store left
    // off.
    if (journal_) journal_frame_ = engine_.prefs.get(keys::kMonkeyFrame);
}

void Monkey::before_frame() {
    if (journal_) {
        ++journal_frame_;
        engine_.prefs.set(keys::kMonkeyFrame, int32_t(journal_frame_));
        // Frame 205 goes to slot 5 and replaces 105 there.
        engine_.prefs.set(keys::kMonkeySlots[journal_frame_ % kJournalSlots], int32_t(journal_frame_));
    }
    Input& input = *engine_.system<Input>();
    if (roll() < 1.0f / 30) {
        input.set_axis("Horizontal", roll() * 2 - 1);
        input.set_axis("Vertical", roll() * 2 - 1);
    }
    const char* buttons[] = {"Jump", "Fire1"};
    for (const char* b : buttons)
        if (roll() < 1.0f / 90) input.set_button(b, roll() < 0.5f);
    if (roll() < 1.0f / 120) input.set_key("C", roll() < 0.3f);
    if (roll() < 1.0f / 20) tap_a_control();
    if (roll() < 1.0f / 200) {
        float y = roll(), x = roll();  // last first, as the desktop build always drew them
        input.set_touch(Vec2(x * engine_.device.screen_width, y * engine_.device.screen_height));
        input.release_touch();
    }
    // A scene left alone for two minutes (a panel with nothing to press, time stopped) is swapped.
    int scene = engine_.scenes.active_index();
    if (scene != last_scene_) ++scene_changes_;
    frames_in_scene_ = scene == last_scene_ ? frames_in_scene_ + 1 : 0;
    last_scene_ = scene;
    if (frames_in_scene_ > 60 * 120) {
        engine_.scenes.load(scene == 0 ? 1 : 0);
        frames_in_scene_ = 0;
    }
}

void Monkey::after_frame() { engine_.device.quit_requested = false; }

void Monkey::tap_a_control() {
    std::vector<Button*> buttons;
    for (Button* b : engine_.world.find_objects_of_type<Button>())
        if (b->accepts_input()) buttons.push_back(b);
    std::vector<Slider*> sliders;
    for (Slider* s : engine_.world.find_objects_of_type<Slider>())
        if (s->accepts_input()) sliders.push_back(s);
    // With no slider the roll is not drawn, so the random sequence depends on the controls on
    // screen.
    if (!sliders.empty() && roll() < 0.1f) {
        // Rounding keeps the index in range: for three sliders, a roll of 0.9 gives int(2.3), the
        // last one.
        sliders[size_t(roll() * float(sliders.size() - 1) + 0.5f)]->drag_to(roll());
        return;
    }
    if (buttons.empty()) return;
    Button* b = buttons[size_t(roll() * float(buttons.size() - 1) + 0.5f)];
    ++taps_;
    b->press();
    Ref<Button> still_there = b;  // a press may change the scene's controls
    // Checked before each call, since the release may remove the button as well.
    if (still_there) still_there->release();
    if (still_there) still_there->click();
}

}  // namespace wc
