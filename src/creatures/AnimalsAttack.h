#pragma once
// A roaming attacker: wanders the navigation mesh while the player is away, steps straight at the
// player on its rigid body inside the activation radius, and within the attack distance stands,
// faces the player and plays its attack clip. Its hit check only logs.
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/nav/NavMeshAgent.h"

class AnimalsAttack : public wc::Behaviour {
    WC_CLASS(AnimalsAttack)
    wc::Ref<wc::NavMeshAgent> agent;
    float attackDist = 10;
    wc::Ref<wc::GameObject> player;  // the object named "Player"
    wc::AnimationClip moveAnim, attackAnim, idleAnim;
    wc::Ref<wc::GameObject> model;  // child whose clip player plays the clips
    wc::Ref<wc::GameObject> animalForDist;
    wc::Ref<wc::GameObject> playerForDist;
    int ActivationDistance = 10;
    float localSpeed = 5;
    wc::Ref<wc::GameObject> EnemyDestroy;
    wc::Ref<wc::GameObject> RayCast;

    void on_start() override;
    void on_update() override;
    void Attack();
    void PlayAudioClip(wc::AudioClip clip, wc::Vec3 position, float volume);
    void Destroy();

private:
    bool inside_activation() const;
    void turn_and_step();
    wc::Animation* model_clips() const;
    wc::Ref<wc::GameObject> _me;
    float tempspeed = 0;
    int stopEnmyAtck = 1;
};
