/*
 * Takes the starting world position as a fixed anchor and adds four noise walks to it each update,
 * two for each axis.
 */
#include "world/CameraShake.h"

#include "platform/core/Registry.h"

WC_REGISTER(CameraShake, wc::Behaviour, "CameraShake") {
    c.field("initPos", &CameraShake::initPos);
    c.field("bigRadius", &CameraShake::bigRadius);
    c.field("bigSpeed", &CameraShake::bigSpeed);
    c.field("smallRadius", &CameraShake::smallRadius);
    c.field("smallSpeed", &CameraShake::smallSpeed);
}

void CameraShake::on_start() {
    myTransform = &transform();
    initPos = myTransform->position();
    // Each Noise takes two draws from the engine's random source as it is built, so reordering
    // these lines changes the seeds each walk gets.
    noiseBigX.emplace(engine(), bigSpeed);
    noiseBigY.emplace(engine(), bigSpeed);
    noiseSmallX.emplace(engine(), smallSpeed);
    noiseSmallY.emplace(engine(), smallSpeed);
}

void CameraShake::on_update() {
    // This stepping order fixes which random draw feeds which axis.
    float bigX = noiseBigX->step();
    float smallX = noiseSmallX->step();
    float bigY = noiseBigY->step();
    float smallY = noiseSmallY->step();
    // Each step lies within -1..1, so radii of 3 and 0.5 keep the offset within 3.5 on either
    // axis.
    float x = bigX * bigRadius + smallX * smallRadius;
    float y = bigY * bigRadius + smallY * smallRadius;
    myTransform->set_position(initPos + wc::Vec3(x, y, 0));
}
