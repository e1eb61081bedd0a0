#pragma once
// What the player's animal sounds like: it listens to the animal's state each frame and plays, on
// the animal's own audio source, its steps (by gait and by the ground under it: grass, sand near
// water, rock (whatever the camera keeps out of), water), jump and landing, bites, the hits it takes, eating and drinking, the three
// powers and its death.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

class PlayerSounds : public wc::Behaviour {
    WC_CLASS(PlayerSounds)
    wc::AudioClip step_grass, step_sand, step_rock, step_water;
    wc::AudioClip jump_sound, land_sound;
    wc::AudioClip bite_sound, hurt_sound;
    wc::AudioClip eat_sound, drink_sound;
    wc::AudioClip fire_sound, stone_sound, freeze_sound;
    wc::AudioClip death_sound;
    float walk_step_seconds = 0.42f;
    float run_step_seconds = 0.27f;
    float sand_distance = 5;  // metres from water where grass gives way to sand

    void on_awake() override;
    void on_update() override;

    // The ground the animal stands on: 0 grass, 1 sand, 2 rock, 3 water.
    int surface();

private:
    void play(const wc::AudioClip& clip, float volume = 1);
    wc::AudioSource* source_ = nullptr;
    std::vector<wc::GameObject*> rocks_;
    bool rocks_found_ = false;
    float step_timer_ = 0, bite_timer_ = 0, meal_timer_ = 0, hurt_timer_ = 0;
    float airborne_ = 0;
    bool was_grounded_ = true, was_dead_ = false;
    int last_power_ = 0;
    float last_health_ = -1;
};
