#pragma once
// What a creature sounds like, on its own audio source: a call now and then while the player is
// far (a wolf's howl, prey's call), its warning when the player comes near (a growl), its attack
// while the player is within reach (a snarl at each strike), a cry when a hit lands on it, and a
// clan member's answer when the player sends it at a predator.
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

class CreatureSounds : public wc::Behaviour {
    WC_CLASS(CreatureSounds)
    wc::AudioClip idle_sound;    // while the player is farther than near_distance
    wc::AudioClip near_sound;    // once each time the player comes within near_distance
    wc::AudioClip attack_sound;  // every attack_seconds while the player is within attack_distance
    wc::AudioClip hurt_sound;    // a hit landed on it
    wc::AudioClip answer_sound;  // a clan member sent at a target
    // Where it calls from: its own audio source unless the scene gives another (a predator's own
    // source stays muted until its first bite).
    wc::Ref<wc::AudioSource> voice;
    float idle_seconds_min = 12, idle_seconds_max = 30;
    float near_distance = 16;
    float attack_distance = 4;
    float attack_seconds = 1.6f;

    void on_awake() override;
    void on_update() override;

private:
    float health() const;  // -1 for a creature without a health of its own
    wc::TagSearch player_{"Player_coll"};
    float idle_timer_ = 0, attack_timer_ = 0, hurt_timer_ = 0;
    uint32_t seed_ = 1;
    bool near_ = false;
    float last_health_ = -1;
    int last_command_ = 0;
};
