#include "creatures/floatinghealth.h"

#include "platform/core/Engine.h"

WC_REGISTER(floatinghealth, wc::Behaviour, "floatinghealth") {
    c.field("health", &floatinghealth::health);
    c.field("maxHealth", &floatinghealth::maxHealth);
    c.field("healthBar", &floatinghealth::healthBar);
    c.field("Player", &floatinghealth::Player);
    c.field("LifeEnemy", &floatinghealth::LifeEnemy);
    c.method("Hit", &floatinghealth::Hit);
}

void floatinghealth::on_start() {
    cameraa = wc::engine().world.find_with_tag("MainCamera");
    wc::Transform* canvas = transform().find("Canvas");
    LifeEnemy = canvas ? &canvas->game_object() : nullptr;
    maxHealth = health;
}

void floatinghealth::on_update() {
    Player = wc::engine().world.find_with_tag("Player");
    if (!Player || !LifeEnemy || !cameraa) return;
    wc::Transform& bar = LifeEnemy->transform();
    bar.set_forward(cameraa->transform().position() - bar.position());
    LifeEnemy->set_active(wc::distance(transform().position(), Player->transform().position()) < 8);
}

void floatinghealth::Hit(float damage) {
    health -= damage;
    if (healthBar) healthBar->set_fill_amount(health / maxHealth);
}

bool floatinghealth::bar_shows_dead() const {
    return healthBar && double(healthBar->fill_amount()) <= 0.1;
}
