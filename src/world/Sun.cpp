/*
 * Turns the position itself about the origin each frame, so the distance from it is kept.
 */
#include "world/Sun.h"

#include "platform/core/Engine.h"

WC_REGISTER(Sun, wc::Behaviour, "Sun") {}

void Sun::on_update() {
    wc::Transform& t = transform();
    wc::Quat turn = wc::angle_axis(kDegreesPerSecond * engine().time.delta_time(), -wc::kRight);
    t.set_position(turn * t.position());
    t.look_at(wc::Vec3(0));
}
