/*
 * Tracks a creature's health and drives its bar. Hit lowers the health, sets the fill and stamps
 * the time; on later updates show_hit turns that stamp into a fading flash and shake, and
 * on_update then decides whether the bar is seen. Full health is read once in on_start, so health
 * must hold its full value by then.
 */
#include "creatures/floatinghealth.h"

#include "platform/core/Engine.h"
#include "platform/graphics/MeshRenderer.h"

#include <cmath>

WC_REGISTER(floatinghealth, wc::Behaviour, "floatinghealth") {
    c.field("health", &floatinghealth::health);
    c.field("maxHealth", &floatinghealth::maxHealth);
    c.field("healthBar", &floatinghealth::healthBar);
    c.field("Player", &floatinghealth::Player);
    c.field("LifeEnemy", &floatinghealth::LifeEnemy);
    c.method("Hit", &floatinghealth::Hit);
}

void floatinghealth::on_start() {
    cameraa = engine().world.find_with_tag("MainCamera");
    wc::Transform* canvas = transform().find("Canvas");
    LifeEnemy = canvas ? &canvas->game_object() : nullptr;
    if (LifeEnemy) bar_position_ = LifeEnemy->transform().local_position();
    maxHealth = health;
}

void floatinghealth::on_update() {
    // Runs before the early return, so a flash still fades when there is no player or camera.
    show_hit();
    Player = player_.first_active(engine().world);
    if (!Player || !LifeEnemy || !cameraa) return;
    // A creature right by the camera, nearer it than the player, would hang its bar across the screen.
    const wc::Vec3 eye = cameraa->transform().position();
    const float from_eye = wc::distance(transform().position(), eye);
    // With the creature 2 m from the eye, a player 5 m from the eye makes this true and a player
    // at 1 m does not.
    const bool by_the_camera = from_eye < kNearCamera && from_eye < wc::distance(Player->transform().position(), eye);
    const bool shown = wc::distance(transform().position(), Player->transform().position()) < 8 && !by_the_camera;
    // Only a shown bar is turned to the camera: a hidden one is turned again before it shows.
    if (shown) {
        wc::Transform& bar = LifeEnemy->transform();
        bar.set_forward(cameraa->transform().position() - bar.position());
    }
    LifeEnemy->set_active(shown);
}

void floatinghealth::Hit(float damage) {
    health -= damage;
    if (healthBar) healthBar->set_fill_amount(health / maxHealth);
    hit_time_ = engine().time.time();
}

void floatinghealth::show_hit() {
    if (hit_time_ < 0) return;
    float since = float(engine().time.time() - hit_time_);
    float flash = since < kFlashSeconds ? 1 - since / kFlashSeconds : 0;
    for (wc::MeshRenderer* body : game_object().get_components_in_children<wc::MeshRenderer>()) body->flash = flash;
    if (LifeEnemy) {
        // At 0.15 s shake is 0.5, so the bar swings at most 0.04 to either side.
        float shake = since < kShakeSeconds ? 1 - since / kShakeSeconds : 0;
        float wobble = std::sin(since * 70.0f) * 0.08f * shake;
        LifeEnemy->transform().set_local_position(bar_position_ + wc::Vec3(wobble, std::abs(wobble) * 0.5f, 0));
    }
    // Cleared last: by now the writes above have set the flash to 0 and put the bar back in its
    // place.
    if (since >= kShakeSeconds) hit_time_ = -1;
}

// Without a bar the answer is false, whatever the health.
bool floatinghealth::bar_shows_dead() const { return healthBar && double(healthBar->fill_amount()) <= 0.1; }
