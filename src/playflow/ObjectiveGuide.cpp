/*
 * Points the player at the active mission's targets: a pin or an edge arrow for the nearest one,
 * and a compass strip of pips for the targets and the clan. Each late step collects the targets
 * afresh, drops inactive ones, sorts the rest by distance, and hands the nearest to place_marker
 * and all of them to place_pips. Without a target, player, camera or area the whole display is
 * hidden. Distances are measured from the player but bearings from the camera, and screen places
 * are in canvas units.
 */
#include "playflow/ObjectiveGuide.h"

#include <algorithm>
#include <cmath>

#include "creatures/player_clan_members.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenLayout.h"
#include "state/StoreKeys.h"

WC_REGISTER(ObjectiveGuide, wc::Behaviour, "ObjectiveGuide") {
    c.field("screen", &ObjectiveGuide::screen);
    c.field("objective_panel", &ObjectiveGuide::objective_panel);
    c.field("area", &ObjectiveGuide::area);
    c.field("marker", &ObjectiveGuide::marker);
    c.field("marker_distance", &ObjectiveGuide::marker_distance);
    c.field("arrow", &ObjectiveGuide::arrow);
    c.field("arrow_distance", &ObjectiveGuide::arrow_distance);
    c.field("compass", &ObjectiveGuide::compass);
    c.field("target_pips", &ObjectiveGuide::target_pips);
    c.field("clan_pips", &ObjectiveGuide::clan_pips);
    c.field("compass_span", &ObjectiveGuide::compass_span, wc::Range{1, 360});
    c.field("marker_lift", &ObjectiveGuide::marker_lift, wc::Range{0, 100});
    c.readonly("target", &ObjectiveGuide::target_name);
    c.readonly("bearing", &ObjectiveGuide::bearing);
    c.readonly("distance", &ObjectiveGuide::distance);
    c.readonly("in_view", &ObjectiveGuide::in_view);
    c.readonly("shown", &ObjectiveGuide::shown);
}

namespace {

constexpr float kPi = 3.14159265f;
// Room the pin and its distance take above the target's point, and the arrow with its distance
// below its middle, so neither leaves the free area (canvas units).
constexpr float kPinRoom = 80, kArrowSide = 48, kArrowBelow = 60;
constexpr float kUnderPanel = 8;
constexpr float kViewMargin = 24;  // a target this near the screen's edge is off it
constexpr const char* kClanTag = "Clan_member";

wc::Color color_of(GoalKind kind) {
    switch (kind) {
        case GoalKind::Reach: return {1, 0.84f, 0.3f, 1};
        case GoalKind::Fight: return {1, 0.5f, 0.2f, 1};
        case GoalKind::Flee: return {1, 0.25f, 0.22f, 1};
    }
    return {1, 1, 1, 1};
}

// Rounds to the nearest metre: 12.6 gives "13 m".
std::string metres(float d) { return std::to_string(int(std::lround(d))) + " m"; }

void set_icon_color(wc::RectTransform& rect, wc::Color color) {
    if (auto* icon = rect.get_component<wc::Icon>()) icon->color = color;
}

// Degrees from the camera's view to `to` on the ground, right positive.
float bearing_from(const wc::Transform& camera, wc::Vec3 to) {
    wc::Vec3 forward = camera.forward();
    // With x first and z second, the angle is 0 along +z and grows towards +x.
    float view = std::atan2(forward.x, forward.z), toward = std::atan2(to.x, to.z);
    // The difference can pass half a turn and is wrapped by the loops below: a view of 170 and a
    // target at -170 give -340, which becomes 20, a short turn to the right.
    float degrees = (toward - view) * 180 / kPi;
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

}  // namespace

// Finds where a ray from the box's centre leaves it. The direction's length cancels out: with half
// sizes 100 by 50 and direction (4, 1), the sides are reached at 25 and 50, so the smaller gives
// an offset of (100, 25).
wc::Vec2 ObjectiveGuide::edge_point(const wc::Rect& box, wc::Vec2 direction) {
    wc::Vec2 centre = box.center(), half = box.size() * 0.5f;
    // No direction at all is taken as straight down.
    if (glm::length(direction) < 1e-6f) direction = {0, -1};
    // The ray leaves the box through the side it reaches first.
    float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
    // A direction almost level never reaches the top or bottom; the huge value leaves the choice
    // to the other side and avoids dividing by zero.
    float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
    return centre + direction * std::min(tx, ty);
}

bool ObjectiveGuide::wanted() const {
    if (engine().prefs.get(keys::kGuideOff) != 0 || !screen) return false;
    // Play, or play under a message of the objective display (the empty screen).
    bool playing = playscreen::value == playscreen::Panel::Play || playscreen::value == playscreen::Panel::Empty;
    return playing && !screen->has_failed();
}

bool ObjectiveGuide::panel_down() const {
    return objective_panel && objective_panel->showing() && objective_panel->is_active_and_enabled();
}

// The area, shortened under the objective panel while that is down.
wc::Rect ObjectiveGuide::free_area() const {
    // Needs a set area, which on_late_update checks before anything is placed. The panel can only
    // lower the top edge, and the result may be too low to hold a marker.
    wc::Rect free = area->canvas_rect();
    if (panel_down())
        if (auto* panel = objective_panel->get_component<wc::RectTransform>())
            free.max.y = std::min(free.max.y, panel->canvas_rect().min.y - kUnderPanel);
    return free;
}

// The controller on the mission's root, the one of the play screen's levels that is active.
MissionGoal* ObjectiveGuide::goal() const {
    // Reads screen without a check, so it is called only after wanted() has said yes.
    for (const auto& level : screen->levels) {
        if (!level || !level->active_in_hierarchy()) continue;
        // The cast finds the interface on whichever component implements it. The pointer is
        // borrowed from that component, and an active level without one lets the search go on.
        for (const auto& component : level->components())
            if (auto* found = dynamic_cast<MissionGoal*>(component.get())) return found;
    }
    return nullptr;
}

void ObjectiveGuide::show(bool shown) {
    shown_ = shown;
    if (!shown) {
        target_name_.clear();
        in_view_ = false;
    }
    // The compass lies where the objective panel comes down.
    if (compass) compass->game_object().set_active(shown && !panel_down());
    // Only hiding is done here; when shown, place_marker chooses between pin and arrow.
    if (!shown) {
        if (marker) marker->game_object().set_active(false);
        if (arrow) arrow->game_object().set_active(false);
    }
}

void ObjectiveGuide::on_late_update() {
    wc::World& world = engine().world;
    MissionGoal* mission = wanted() ? goal() : nullptr;
    targets_.clear();
    if (mission) mission->goal_targets(targets_);
    // Must come before the sort and the lines after it, which read each object without a check.
    std::erase_if(targets_, [](const GoalTarget& t) { return !t.object || !t.object->active_in_hierarchy(); });
    const wc::GameObject* player = world.find_with_tag("Player");
    wc::Camera* camera = wc::Camera::main(world);
    if (targets_.empty() || !player || !camera || !area) {
        show(false);
        return;
    }
    show(true);
    wc::Vec3 at = player->transform().position();
    auto far = [&](const GoalTarget& t) { return wc::distance(t.object->transform().position(), at); };
    // The full order matters beyond the nearest: the first pip is the large one, and if there are
    // more targets than pips the farthest go without.
    std::sort(targets_.begin(), targets_.end(), [&](const GoalTarget& a, const GoalTarget& b) { return far(a) < far(b); });

    // Refers into targets_, so the list must not change until the last use below.
    const GoalTarget& nearest = targets_.front();
    wc::Vec3 place = nearest.object->transform().position();
    target_name_ = nearest.object->name();
    distance_ = far(nearest);
    bearing_ = bearing_from(camera->transform(), place - camera->transform().position());
    place_marker(place + wc::Vec3(0, marker_lift, 0), distance_, color_of(nearest.kind));

    std::vector<wc::Vec3> places;
    for (const GoalTarget& t : targets_) places.push_back(t.object->transform().position());
    // All target pips take the nearest target's colour, even if the others are of another kind.
    place_pips(target_pips, places, color_of(nearest.kind), true);
    places.clear();
    for (const wc::GameObject* member : world.find_all_with_tag(kClanTag))
        if (auto* m = member->get_component<player_clan_members>(); m && m->iswithplayer)
            places.push_back(member->transform().position());
    place_pips(clan_pips, places, {0.45f, 0.95f, 0.5f, 1}, false);
}

void ObjectiveGuide::place_marker(wc::Vec3 target, float metres_away, wc::Color color) {
    auto* canvas = area->game_object().get_component_in_parent<wc::Canvas>();
    wc::Camera* camera = wc::Camera::main(engine().world);
    if (!canvas || !camera) return;
    float scale = wc::canvas_scale(*canvas, engine().device.screen_height);
    wc::Rect free = free_area();
    // At least 140 units are needed. Pin and arrow each keep their own margins inside the area,
    // and in a lower one the limits used below could cross.
    if (free.size().y < kPinRoom + kArrowBelow) {
        if (marker) marker->game_object().set_active(false);
        if (arrow) arrow->game_object().set_active(false);
        return;
    }
    wc::Vec3 seen = camera->world_to_screen_point(target);
    // Screen pixels divided by the scale give canvas units, the measure of the free area and the
    // margins.
    wc::Vec2 point = wc::Vec2(seen) / scale;
    // In view anywhere on the screen, the pin stands on it as near as the free area allows (a
    // target on the horizon may lie behind the HUD's top row).
    wc::Rect view{wc::Vec2(kViewMargin), canvas->size() - wc::Vec2(kViewMargin)};
    // The depth test comes with the box test because a point behind the camera can still project
    // inside the screen.
    in_view_ = seen.z > 0 && view.contains(point);
    if (marker) {
        marker->game_object().set_active(in_view_);
        // Keeps the pin's whole width, and the room above it, inside the free area, so it may
        // stand a little off the target's true point.
        marker->anchored_position = glm::clamp(point, free.min + wc::Vec2(kArrowSide, 0),
                                               free.max - wc::Vec2(kArrowSide, kPinRoom));
        set_icon_color(*marker, color);
    }
    if (marker_distance) marker_distance->text = metres(metres_away);
    if (!arrow) return;
    // Exactly one of pin and arrow is active from here on.
    arrow->game_object().set_active(!in_view_);
    if (in_view_) return;
    // Behind the camera a point projects mirrored: its side is taken from the camera's own axes.
    wc::Vec2 direction = point - free.center();
    if (seen.z <= 0) {
        const wc::Transform& eye = camera->transform();
        wc::Vec3 to = target - eye.position();
        direction = {glm::dot(to, eye.right()), glm::dot(to, eye.up())};
        // A target straight behind has no side, so the arrow points down.
        if (glm::length(direction) < 1e-3f) direction = {0, -1};
    }
    // The bottom margin is 60 rather than 48, because the distance text hangs below the arrow.
    wc::Rect arrow_room{free.min + wc::Vec2(kArrowSide, kArrowBelow), free.max - wc::Vec2(kArrowSide)};
    arrow->anchored_position = edge_point(arrow_room, direction);
    if (auto* icon = arrow->get_component<wc::Icon>()) {
        // With x first, the angle is 0 for up and 90 for right, in degrees.
        icon->angle = std::atan2(direction.x, direction.y) * 180 / kPi;
        icon->color = color;
    }
    if (arrow_distance) arrow_distance->text = metres(metres_away);
}

void ObjectiveGuide::place_pips(const std::vector<wc::Ref<wc::RectTransform>>& pips, const std::vector<wc::Vec3>& places,
                                wc::Color color, bool first_large) {
    wc::Camera* camera = wc::Camera::main(engine().world);
    float half_width = compass ? compass->canvas_rect().size().x * 0.5f : 0;
    struct Placed {
        wc::RectTransform* pip;
        float x, size;
    };
    std::vector<Placed> row;
    for (size_t i = 0; i < pips.size(); ++i) {
        wc::RectTransform* pip = pips[i].get();
        if (!pip) continue;
        // Pips beyond the number of places are switched off, so a shrinking list leaves none
        // behind.
        bool used = i < places.size() && camera;
        pip->game_object().set_active(used);
        if (!used) continue;
        float degrees = bearing_from(camera->transform(), places[i] - camera->transform().position());
        // Maps the bearing to -1..1 across the strip: with a span of 180, a bearing of 45 gives
        // 0.5, and 120 is held at 1.
        float along = std::clamp(degrees / (compass_span * 0.5f), -1.0f, 1.0f);
        float size = first_large && i == 0 ? 22.0f : 14.0f;
        pip->size = wc::Vec2(size);
        // A target beyond the strip's reach waits dimmed at its end.
        wc::Color c = color;
        if (std::abs(degrees) > compass_span * 0.5f) c.a = 0.55f;
        set_icon_color(*pip, c);
        // The 12 units kept free at each end cover half of the largest pip, 11.
        row.push_back({pip, along * (half_width - 12), size});
    }
    // Pips in one direction sit side by side rather than on one another, inside the strip.
    std::sort(row.begin(), row.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
    // Pushes each pip right until it clears its left neighbour by one unit: a 22 and a 14 both at
    // 0 end up at 0 and 19.
    for (size_t i = 1; i < row.size(); ++i)
        row[i].x = std::max(row[i].x, row[i - 1].x + (row[i - 1].size + row[i].size) * 0.5f + 1);
    // The first pass may run over the right end, so this one pushes back from there. With a half
    // width of 100, two pips of 14 at 88 and 103 move to 78 and 93.
    for (size_t i = row.size(); i-- > 0;) {
        float limit = i + 1 < row.size() ? row[i + 1].x - (row[i + 1].size + row[i].size) * 0.5f - 1
                                         : half_width - row[i].size * 0.5f;
        row[i].x = std::min(row[i].x, limit);
    }
    // Only the sideways place is written; each pip keeps its own height.
    for (const Placed& p : row) p.pip->anchored_position.x = p.x;
}
