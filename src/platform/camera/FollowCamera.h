#pragma once
// The third-person camera: it keeps `distance` from its target, above it, and looks at it. It trails
// the target rather than staying fixed behind it: its direction turns only as the target moves, so
// controls read relative to the camera walk the target towards the side pressed (a camera fixed
// behind would turn with it and only spin it in place), and a target walking ahead is soon seen from
// behind. A finger dragged across the screen (starting right of `drag_from_x`, so the stick on the
// left is left alone) orbits it; when the finger lifts, the camera swings back.
// It never ends inside what it would pass through, nor keeps anything between itself and the target:
// colliders (ground, walls, other animals), the terrain's trees and camera obstacles pull it in front
// of them, with room for its near plane, and it eases back out once they are behind it. Another
// animal in the way first makes it rise (by up to `max_lift` degrees) to look over it. A tree it cannot
// get clear of (the target stands under its low branches) is named in `faded_trees`, for the renderer
// to draw see-through while it is in the way. An object
// tagged with one of `frame_tags` close behind the target (a predator on its heels) makes it rise and
// back off so both stay in view, and one fighting at the target's side is framed with it.
// Content fields: "target", "distance", "height", "look_height", "pitch", "min_pitch", "max_pitch",
// "orbit_speed", "follow_speed", "return_speed", "drag_from_x", "clearance", "frame_tags",
// "frame_distance".
#include <string>
#include <vector>

#include "platform/core/Registry.h"

namespace wc {

class FollowCamera : public Behaviour {
    WC_CLASS(FollowCamera)
    Ref<GameObject> target;
    float distance = 5;
    float height = 0;       // added to the orbit height
    float look_height = 1;  // the point looked at, above the target's origin
    float pitch = 15;       // degrees above the horizon
    float min_pitch = -10, max_pitch = 60;
    // Degrees per pixel dragged on a screen 720 pixels tall: a drag turns the view alike on every
    // screen, a phone's three pixels to the point included.
    float orbit_speed = 0.25f;
    float follow_speed = 10;   // how quickly the camera catches up (per second)
    float return_speed = 2;    // how quickly it swings back behind the target (per second)
    float drag_from_x = 0.4f;  // fraction of the screen width where orbit drags may start
    float clearance = 0.3f;    // room kept between the camera and what it must not pass into
    std::vector<std::string> frame_tags;
    float frame_distance = 9;  // how near behind the target a tagged object is kept in view
    float max_lift = 30;       // degrees the camera rises to look over an animal in the way

    float yaw() const { return yaw_; }
    // Puts the camera where it belongs at once (on start and after a teleport).
    void snap();

    void on_start() override;
    void on_late_update() override;

    // How far the camera may go from `origin` along the unit `direction`, up to `length`; `body_hit`
    // (when given) says whether another animal's body is what stops it.
    float free_length(Vec3 origin, Vec3 direction, float length, bool* body_hit = nullptr) const;

    // The active terrain's trees (indices into its instances) that hold the camera or stand between it
    // and the target, as of the last frame.
    const std::vector<size_t>& faded_trees() const { return faded_trees_; }

private:
    Vec3 desired_position() const;
    // The room kept round the camera: its clearance, or more where the near plane's corners reach.
    float room() const;
    // 0..1: how strongly a tagged object close behind the target asks to be framed; where it is.
    float framing_wanted(Vec3& where) const;
    void read_drag();
    void trail();
    void find_faded_trees(Vec3 eye, Vec3 pivot);

    float yaw_ = 0;        // degrees, world
    float trail_yaw_ = 0;  // the direction the camera trails from, before the drag's offset
    Vec3 last_local_{0};   // the target's position in its parent last frame
    float orbit_ = 0;      // the player's drag offset from behind the target
    bool dragging_ = false;
    int drag_finger_ = -1;  // the finger that drags the view, among several on the screen
    float framing_ = 0;     // framing_wanted, eased
    float lift_ = 0;        // degrees risen over an animal in the way, eased
    Vec3 framed_{0};        // where the framed object was last seen
    Vec2 last_touch_{0};
    std::vector<size_t> faded_trees_;
};

}  // namespace wc
