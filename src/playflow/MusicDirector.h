#pragma once
// The play music: two loops of the same length started together, a calm one and the fight's. The
// fight's rises within a second or two when a predator comes near the player and falls away slowly
// once none is near, so the music follows the danger without cutting.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

class MusicDirector : public wc::Behaviour {
    WC_CLASS(MusicDirector)
    wc::Ref<wc::AudioSource> calm;
    wc::Ref<wc::AudioSource> fight;
    float fight_distance = 18;  // a predator this near makes it a fight
    float rise_seconds = 1.5f;
    float fall_seconds = 6;
    float intensity = 0;  // 0 calm .. 1 fight

    void on_start() override;
    void on_update() override;

private:
    bool predator_near() const;
    wc::TagSearch player_{"Player_coll"};
};
