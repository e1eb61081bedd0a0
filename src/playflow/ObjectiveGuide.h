#pragma once
// Shows the player where the present mission's goal lies: a pin over the nearest target while it
// is in view, an arrow at the edge of the free middle of the screen with its distance while it is
// not, and a compass strip under the objective line with every target and the clan by their
// bearing from the camera's view. The targets are the mission controller's own (MissionGoal).
// The player may switch it all off in the settings.
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Icon.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "playflow/AnimatedPanel.h"
#include "playflow/MissionGoal.h"
#include "playflow/playscreen.h"

class ObjectiveGuide : public wc::Behaviour {
    WC_CLASS(ObjectiveGuide)

    wc::Ref<playscreen> screen;              // its mission, panels and failure decide when it shows
    wc::Ref<AnimatedPanel> objective_panel;  // while it is down, the compass goes and the pin keeps under it
    wc::Ref<wc::RectTransform> area;         // the free middle of the screen, clear of every control
    wc::Ref<wc::RectTransform> marker;       // a pin whose point is the target's place
    wc::Ref<wc::Text> marker_distance;
    wc::Ref<wc::RectTransform> arrow;  // carries an arrow Icon
    wc::Ref<wc::Text> arrow_distance;
    wc::Ref<wc::RectTransform> compass;
    std::vector<wc::Ref<wc::RectTransform>> target_pips;  // Icons inside the compass, nearest first
    std::vector<wc::Ref<wc::RectTransform>> clan_pips;
    float compass_span = 180;  // degrees across the strip; targets further round wait at its ends
    float marker_lift = 1.6f;  // metres above a target's origin, over an animal's back

    void on_late_update() override;

    // What the player sees, for scenarios: the marked target and its bearing (degrees, right of
    // the camera's view positive), and whether it is in view.
    std::string target_name() const { return target_name_; }
    float bearing() const { return bearing_; }
    float distance() const { return distance_; }
    bool in_view() const { return in_view_; }
    bool shown() const { return shown_; }

    // The point on the edge of `box` (shrunk by nothing) that a ray from its centre along `direction` reaches.
    static wc::Vec2 edge_point(const wc::Rect& box, wc::Vec2 direction);

private:
    bool wanted() const;
    bool panel_down() const;
    wc::Rect free_area() const;
    MissionGoal* goal() const;
    void show(bool shown);
    void place_marker(wc::Vec3 target, float metres, wc::Color color);
    void place_pips(const std::vector<wc::Ref<wc::RectTransform>>& pips, const std::vector<wc::Vec3>& places,
                    wc::Color color, bool first_large);

    std::vector<GoalTarget> targets_;
    std::string target_name_;
    float bearing_ = 0, distance_ = 0;
    bool in_view_ = false, shown_ = false;
};
