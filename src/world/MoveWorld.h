#pragma once
// Keeps far travel near the origin: once the camera is more than `threshold` away from the origin
// horizontally, the world root this sits on is shifted back by the camera's x and z.
#include "platform/camera/Camera.h"
#include "platform/core/Registry.h"

class MoveWorld : public wc::Behaviour {
    WC_CLASS(MoveWorld)

    void on_start() override;
    void on_update() override;

    wc::Ref<wc::Camera> cam;
    float threshold = 100;
    wc::Vec3 thispos{0};

private:
    wc::Ref<wc::GameObject> camtrans;  // the object whose transform is watched
};
