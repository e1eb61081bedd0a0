#pragma once
// A creature's health and the small bar above it that faces the camera and shows only near the player,
// and not while the creature stands right by the camera, nearer it than the player.
// A hit that lands flashes the creature's body and shakes its bar, so the player sees it landed.
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

class floatinghealth : public wc::Behaviour {
    WC_CLASS(floatinghealth)
    float health = 100;  // the scene's value is the creature's full health
    float maxHealth = 0;
    wc::Ref<wc::Image> healthBar;
    wc::Ref<wc::GameObject> Player;
    wc::Ref<wc::GameObject> LifeEnemy;  // the child "Canvas" that holds the bar

    void on_start() override;
    void on_update() override;
    void Hit(float damage);
    // The callers' death test: the bar's fill, widened to double, at most one tenth. A fill of exactly
    // 0.1f lies just above that, so a creature left with a tenth of its health still lives.
    bool bar_shows_dead() const;

    static constexpr float kFlashSeconds = 0.1f;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kNearCamera = 3;  // metres from the camera within which the bar hides

private:
    void show_hit();

    wc::Ref<wc::GameObject> cameraa;
    wc::TagSearch player_{"Player"};
    double hit_time_ = -1;      // game time of the last hit; below 0: none yet
    wc::Vec3 bar_position_{0};  // the bar's own place, which the shake moves about
};
