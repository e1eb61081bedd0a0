#pragma once
// A never-resting sway of its object around where it started: a slow wide wander plus a fast
// small jitter, each along world X and Y. It sets the position every frame, so other moves are lost.
#include <optional>

#include "platform/core/Registry.h"
#include "world/Noise.h"

class CameraShake : public wc::Behaviour {
    WC_CLASS(CameraShake)

    void on_start() override;
    void on_update() override;

    wc::Vec3 initPos{0};
    float bigRadius = 3;
    float bigSpeed = 0.5f;
    float smallRadius = 0.5f;
    float smallSpeed = 2;

private:
    wc::Transform* myTransform = nullptr;
    std::optional<Noise> noiseBigX, noiseBigY, noiseSmallX, noiseSmallY;
};
