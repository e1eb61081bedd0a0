/*
 * Watches a camera object and, past the threshold, moves this object the opposite way and tells
 * the engine's systems. The bound camera is used first; once it is gone or inactive, the main
 * camera takes its place.
 */
#include "world/MoveWorld.h"

#include "platform/core/Engine.h"

WC_REGISTER(MoveWorld, wc::Behaviour, "MoveWorld") {
    c.field("cam", &MoveWorld::cam);
    c.field("threshold", &MoveWorld::threshold);
    c.field("thispos", &MoveWorld::thispos);
}

void MoveWorld::on_start() {
    if (cam) camtrans = &cam->game_object();
}

void MoveWorld::on_update() {
    if (!camtrans || !camtrans->active_in_hierarchy()) {
        wc::Camera* main = wc::Camera::main(engine().world);
        if (!main) {
            engine().log.debug("No main camera found.");
            return;
        }
        camtrans = &main->game_object();
    }
    thispos = transform().position();
    wc::Vec3 camera = camtrans->transform().position();
    wc::Vec3 h(camera.x, 0, camera.z);
    if (glm::length(h) <= threshold) return;
    // A camera at (90, 5, 60) is about 108 from the origin on the ground, so with a threshold of
    // 100 a root at the origin moves to (-90, 0, -60). Height is left alone.
    transform().set_position(thispos - h);
    // Bodies and colliders follow now, so ray casts later in this frame find the ground moved too.
    for (auto& system : engine().systems()) system->object_shifted(game_object());
}
