#pragma once
// The world's own sound under the effects: a wind that rises and falls, and birds by day giving way
// to insects and owls at night as the sun goes down. Each is a looping audio source the scene hands
// over; this sets their volumes every frame from the sun's height and a slow swell.
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

class Ambience : public wc::Behaviour {
    WC_CLASS(Ambience)
    wc::Ref<wc::AudioSource> wind;
    wc::Ref<wc::AudioSource> day;
    wc::Ref<wc::AudioSource> night;
    wc::Ref<wc::GameObject> sun;  // its forward points from the sun to the world
    float wind_volume = 0.6f;
    float day_volume = 0.7f;
    float night_volume = 0.7f;

    void on_update() override;
    // 1 with the sun well up, 0 once it is below the horizon.
    float daylight() const;

private:
    float clock_ = 0;
};
