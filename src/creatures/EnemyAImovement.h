#pragma once
// A slow roamer: while the player is far away, each 4 s cycle turns part of the way toward a random
// point and takes one small rigid-body step forward.
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

class EnemyAImovement : public wc::Behaviour {
    WC_CLASS(EnemyAImovement)
    float rotationSpeed = 1;
    float maxRange = 10;   // the player must be farther than this for a step
    float moveRange = 10;  // distance of the random point
    wc::Ref<wc::Animator> anim;

    void on_awake() override;
    void on_start() override;
    void Move();
    wc::Sequence MoveAround();

private:
    bool nearPlayer = false;
};
