/*
 * Shows one hint line at a time and keeps a stored bit mask of those already seen. on_update has
 * two states: with a hint up, it times it, marks it seen and takes it down; otherwise it waits out
 * the gap and shows the first hint in enum order that is unseen and due. The same checks of play
 * state and free space decide whether a hint may start and whether it may stay. The enum's order
 * is both the priority and the stored bit number, so reordering it would misread saved progress.
 */
#include "playflow/FirstPlayHints.h"

#include "creatures/Combat.h"
#include "creatures/player_clan_members.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenLayout.h"
#include "state/StoreKeys.h"

WC_REGISTER(FirstPlayHints, wc::Behaviour, "FirstPlayHints") {
    c.field("screen", &FirstPlayHints::screen);
    c.field("objective_panel", &FirstPlayHints::objective_panel);
    c.field("line", &FirstPlayHints::line);
    c.field("eat_button", &FirstPlayHints::eat_button);
    c.field("drink_button", &FirstPlayHints::drink_button);
    c.field("show_seconds", &FirstPlayHints::show_seconds, wc::Range{0.1, 600});
    c.field("gap_seconds", &FirstPlayHints::gap_seconds, wc::Range{0, 600});
    c.field("foe_distance", &FirstPlayHints::foe_distance, wc::Range{0, 1000});
    c.field("walk_metres", &FirstPlayHints::walk_metres, wc::Range{0, 1000});
    c.readonly("showing", &FirstPlayHints::showing);
}

namespace {

constexpr float kTeleport = 5;       // metres in one frame: a placement, not a walk
constexpr float kSeenAfter = 2;      // seconds on screen before a hint counts as seen
constexpr float kCommandReach = 30;  // a predator this near the clan is worth sending it at

float nearest_with(const wc::World& world, std::initializer_list<const char*> tags, wc::Vec3 at) {
    // With no tagged object this huge value is returned, and the callers' distance tests simply
    // fail.
    float best = 1e30f;
    for (const char* tag : tags)
        for (const wc::GameObject* o : world.find_all_with_tag(tag))
            best = std::min(best, wc::distance(o->transform().position(), at));
    return best;
}

}  // namespace

std::string FirstPlayHints::text_of(Hint hint, bool keys) {
    // Yields an empty string without a keyboard, so Run reads "Hold Run (Shift) to run..." with
    // keys and "Hold Run to run..." without.
    auto key = [&](const char* k) { return keys ? std::string(" (") + k + ")" : std::string(); };
    switch (hint) {
        case Hint::Walk: return "Push the stick" + key("or W A S D") + " to walk";
        case Hint::Run: return "Hold Run" + key("Shift") + " to run while your stamina lasts";
        case Hint::Bite: return "Hold Bite" + key("K") + ": a bite lands only while it is held";
        case Hint::Eat: return "Hold Eat" + key("E") + " to eat here: it heals you";
        case Hint::Drink: return "Hold Drink" + key("Q") + " to drink";
        case Hint::Powers: return "Fire, Stone and Freeze" + key("1 2 3") + " strike the foes near you";
        case Hint::Command: return "Tap a clan member, then a predator, to send it; Return calls it back";
        case Hint::Shop: return "The Shop sells powers for 200 coins";
        case Hint::Count: break;
    }
    return "";
}

// Besides clearing the line this starts the gap, so the first hint also waits gap_seconds.
void FirstPlayHints::on_start() { hide(); }

// One bit per hint: a mask of 5 (binary 101) means Walk (0) and Bite (2) were seen and Run (1) was
// not.
bool FirstPlayHints::seen(Hint hint) const { return (engine().prefs.get(keys::kHintsSeen) >> int(hint)) & 1; }

bool FirstPlayHints::due(Hint hint) const {
    const wc::World& world = engine().world;
    const wc::GameObject* player = world.find_with_tag("Player");
    if (!player) return false;
    wc::Vec3 at = player->transform().position();
    auto shown = [](const wc::Ref<wc::GameObject>& o) { return o && o->active_in_hierarchy(); };
    auto& prefs = engine().prefs;
    switch (hint) {
        case Hint::Walk: return true;
        case Hint::Run: return walked_ >= walk_metres;
        case Hint::Bite: return nearest_with(world, {kWolfTag, kLeopardTag, kPreyTag}, at) <= foe_distance;
        case Hint::Eat: return shown(eat_button);
        case Hint::Drink: return shown(drink_button);
        case Hint::Powers: {
            bool owned = prefs.get(keys::kFireCharges) > 0 || prefs.get(keys::kFreezeCharges) > 0 ||
                         prefs.get(keys::kStoneCharges) > 0;
            // Powers are suggested from twice the Bite distance, 20 metres with the default of 10.
            return owned && nearest_with(world, {kWolfTag, kLeopardTag, kPreyTag}, at) <= foe_distance * 2;
        }
        case Hint::Command: {
            bool clan = false;
            // A member counts only while iswithplayer is set, since others cannot be sent.
            for (const wc::GameObject* o : world.find_all_with_tag("Clan_member"))
                if (auto* m = o->get_component<player_clan_members>(); m && m->iswithplayer) clan = true;
            // Prey is left out, unlike in the tests above: this hint is about sending the clan at
            // a predator.
            return clan && nearest_with(world, {kWolfTag, kLeopardTag}, at) <= kCommandReach;
        }
        case Hint::Shop: return prefs.get(keys::kCoins) >= playscreen::kPowerPrice;
        case Hint::Count: break;
    }
    return false;
}

// Over play only: no panel, no result coming, no message of the objective display.
bool FirstPlayHints::may_show() const {
    if (!screen || playscreen::value != playscreen::Panel::Play || screen->has_failed()) return false;
    // The panel refreshes its showing flag only in its own late step, so the flag counts only
    // while the panel is active and enabled.
    return !(objective_panel && objective_panel->showing() && objective_panel->is_active_and_enabled());
}

// No control of any canvas lies where the line is drawn (an intro's Skip, a panel's buttons).
bool FirstPlayHints::line_clear() const {
    auto* rect = line ? line->get_component<wc::RectTransform>() : nullptr;
    auto* canvas = line ? line->game_object().get_component_in_parent<wc::Canvas>() : nullptr;
    // Without a place to measure the answer is no, which also keeps hints from starting when no
    // line is set.
    if (!rect || !canvas) return false;
    float scale = wc::canvas_scale(*canvas, engine().device.screen_height), height = float(engine().device.screen_height);
    wc::Rect r = rect->canvas_rect();
    // Canvas heights grow upwards and screen heights downwards, so top and bottom swap. At scale 2
    // on a screen 1080 high, a line from 100 to 140 covers 800 to 880.
    wc::ScreenBox box{r.min.x * scale, height - r.max.y * scale, r.max.x * scale, height - r.min.y * scale};
    for (const wc::ScreenElement& e : wc::lay_out_screen(engine().world))
        if (e.kind == wc::ScreenElement::Kind::Control && e.box.overlaps(box)) return false;
    return true;
}

void FirstPlayHints::on_update() {
    float dt = engine().time.delta_time();
    if (const wc::GameObject* player = engine().world.find_with_tag("Player")) {
        wc::Vec3 at = player->transform().position();
        // The first frame with a player has no earlier place to measure from and counts as no
        // step.
        float step = placed_ ? wc::distance(at, last_place_) : 0;
        if (step < kTeleport && may_show()) walked_ += step;
        // Kept up to date even when the step was not counted, so ground covered under a panel or
        // by a placement is not added later.
        last_place_ = at;
        placed_ = true;
    }
    if (showing_ >= 0) {
        shown_for_ += dt;
        // Marked before the hide below can run. A hint interrupted sooner than this stays unseen
        // and comes up again.
        if (shown_for_ >= kSeenAfter) {
            auto& prefs = engine().prefs;
            prefs.set(keys::kHintsSeen, prefs.get(keys::kHintsSeen) | (1 << showing_));
        }
        if (shown_for_ >= show_seconds || !may_show() || !line_clear()) hide();
        return;
    }
    quiet_for_ += dt;
    // The quiet time keeps growing behind a panel, so a hint may appear as soon as play returns.
    if (quiet_for_ < gap_seconds || !may_show()) return;
    for (int i = 0; i < int(Hint::Count); ++i) {
        Hint hint = Hint(i);
        if (seen(hint) || !due(hint)) continue;
        if (line_clear()) show(hint);
        // Only the first due hint is considered: if a control covers its line, it is tried again
        // next frame rather than letting a later hint overtake it.
        return;
    }
}

void FirstPlayHints::show(Hint hint) {
    showing_ = int(hint);
    shown_for_ = 0;
    if (line) {
        line->text = text_of(hint, engine().device.platform == wc::Platform::Desktop);
        line->game_object().set_active(true);
    }
}

void FirstPlayHints::hide() {
    showing_ = -1;
    quiet_for_ = 0;
    if (line) line->game_object().set_active(false);
}
