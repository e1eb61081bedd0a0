/*
 * Switches the scene's fog on while this object touches something tagged "Water" and off when that
 * contact ends, with the setting shared by the whole environment.
 */
#include "player/WaterEffect.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/terrain/Environment.h"

void WaterEffect::on_collision_stay(const wc::Collision& collision) {
    if (collision.game_object()->compare_tag("Water")) wc::environment(engine()).set_fog(true);
}

void WaterEffect::on_collision_exit(const wc::Collision& collision) {
    if (collision.game_object()->compare_tag("Water")) wc::environment(engine()).set_fog(false);
}

WC_REGISTER(WaterEffect, wc::Behaviour, "WaterEffect") {}
