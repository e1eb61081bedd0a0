#include "player/PlayerScript.h"

#include "platform/core/Engine.h"

void PlayerScript::Health_Damage(float Damage) {
    auto& prefs = wc::engine().prefs;
    prefs.set_float("Healthh", prefs.get_float("Healthh") - Damage);
}

void PlayerScript::On_Points(float Point) {
    Points_value += Point;
    wc::engine().prefs.set_float("Points", Points_value);
}

WC_REGISTER(PlayerScript, wc::Behaviour, "PlayerScript") {
    c.field("max_health", &PlayerScript::max_health);
    c.field("Points_value", &PlayerScript::Points_value);
    c.field("water_counter", &PlayerScript::water_counter);
    c.field("eat_counter", &PlayerScript::eat_counter);
    c.field("health_counter", &PlayerScript::health_counter);
    c.field("health_bool", &PlayerScript::health_bool);
    c.method("Health_Damage", &PlayerScript::Health_Damage);
    c.method("On_Points", &PlayerScript::On_Points);
}
