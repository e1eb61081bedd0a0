#include "platform/camera/FollowCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace wc {

WC_REGISTER(FollowCamera, Behaviour, "FollowCamera") {
    c.field("target", &FollowCamera::target);
    c.field("distance", &FollowCamera::distance);
    c.field("height", &FollowCamera::height);
    c.field("look_height", &FollowCamera::look_height);
    c.field("pitch", &FollowCamera::pitch);
    c.field("min_pitch", &FollowCamera::min_pitch);
    c.field("max_pitch", &FollowCamera::max_pitch);
    c.field("orbit_speed", &FollowCamera::orbit_speed);
    c.field("follow_speed", &FollowCamera::follow_speed);
    c.field("return_speed", &FollowCamera::return_speed);
    c.field("drag_from_x", &FollowCamera::drag_from_x);
    c.method("snap", &FollowCamera::snap);
}

namespace {
float target_yaw(const GameObject& target) {
    Vec3 f = target.transform().forward();
    return std::atan2(f.x, f.z) * kRadToDeg;
}
}  // namespace

Vec3 FollowCamera::desired_position() const {
    Vec3 pivot = target->transform().position() + kUp * look_height;
    Quat orbit = euler_degrees({pitch, yaw_, 0});
    return pivot + orbit * Vec3(0, 0, -distance) + kUp * height;
}

void FollowCamera::snap() {
    if (!target) return;
    trail_yaw_ = target_yaw(*target);
    last_local_ = target->transform().local_position();
    yaw_ = trail_yaw_ + orbit_;
    transform().set_position(desired_position());
    transform().look_at(target->transform().position() + kUp * look_height);
}

void FollowCamera::on_start() { snap(); }

void FollowCamera::read_drag() {
    Input* input = engine().system<Input>();
    if (!input || input->touch_count() == 0) {
        dragging_ = false;
        return;
    }
    Vec2 p = input->touch_position(0);
    if (input->touch_began(0)) {
        dragging_ = p.x >= drag_from_x * float(engine().device.screen_width);
        last_touch_ = p;
        return;
    }
    if (!dragging_) return;
    Vec2 moved = p - last_touch_;
    last_touch_ = p;
    orbit_ += moved.x * orbit_speed;
    pitch = glm::clamp(pitch - moved.y * orbit_speed, min_pitch, max_pitch);
}

// Turns the trailing direction towards the target's new place, seen from where the camera stood. The
// motion is taken within the target's parent, so a world root shifted under it is not a motion; a
// jump farther than the camera's distance in one frame is a teleport, after which it starts behind.
void FollowCamera::trail() {
    Transform& t = target->transform();
    Vec3 moved = t.local_position() - last_local_;
    if (length(moved) > distance) {
        snap();
        return;
    }
    last_local_ = t.local_position();
    if (Transform* parent = t.parent()) moved = parent->rotation() * moved;
    Vec3 stood = euler_degrees({pitch, yaw_, 0}) * Vec3(0, 0, -distance);
    Vec3 view = moved - stood;
    view.y = 0;
    if (length(view) > 1e-4f) trail_yaw_ = std::atan2(view.x, view.z) * kRadToDeg - orbit_;
}

void FollowCamera::on_late_update() {
    if (!target) return;
    float dt = engine().time.delta_time();
    trail();
    read_drag();
    if (!dragging_) orbit_ *= std::exp(-return_speed * dt);  // swing back from a drag
    yaw_ = trail_yaw_ + orbit_;
    Vec3 pivot = target->transform().position() + kUp * look_height;
    float follow = 1 - std::exp(-follow_speed * dt);
    transform().set_position(lerp(transform().position(), desired_position(), follow));
    transform().look_at(pivot);
}

}  // namespace wc
