#include "player/PlayerScript.h"

#include <cstdio>
#include <cstdlib>

#include "creatures/Combat.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "player/ThirdPersonCharacter.h"
#include "playflow/playscreen.h"
#include "state/StoreKeys.h"

namespace {

// Reads the image's fill, adds `change` (the image keeps it within 0..1) and stores the result.
void change_meter(wc::Image& meter, float change, wc::FloatKey key) {
    meter.set_fill_amount(meter.fill_amount() + change);
    meter.engine().prefs.set(key, meter.fill_amount());
}

void fill_meter(const wc::Ref<wc::Image>& meter, wc::FloatKey key) {
    if (!meter) return;
    meter->set_fill_amount(1);
    meter->engine().prefs.set(key, 1);
}

void show(const wc::Ref<wc::Image>& image, bool shown) {
    if (image) image->game_object().set_active(shown);
}

// 40 shows as "40", 40.5 as "40.5": the shortest text that reads back as the same float.
std::string plain_number(float value) {
    // Fewest decimals that read back exactly; not every standard library has float to_chars.
    char text[128];
    for (int decimals = 0;; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, double(value));
        if (decimals >= 50 || std::strtof(text, nullptr) == value) return text;
    }
}

}  // namespace

void PlayerScript::Health_Damage(float Damage) {
    engine().prefs.set(keys::kHealth, engine().prefs.get(keys::kHealth) - Damage);
}

void PlayerScript::On_Points(float Point) {
    Points_value += Point;
    engine().prefs.set(keys::kPoints, Points_value);
}

void PlayerScript::water_button() {
    ThirdPersonCharacter::Eat = true;
    water_counter = Water::Drinking;
    auto* character = get_component<ThirdPersonCharacter>();
    if (character && character->Run_Bar) character->Run_Bar->set_fill_amount(character->Run_Bar->fill_amount() + 0.5f);
}

void PlayerScript::water_button_off() {
    ThirdPersonCharacter::Eat = false;
    water_counter = Water::Thirsting;
}

void PlayerScript::water() { water_counter = Water::Thirsting; }

// The meal is over: health and the food meter stop rising.
void PlayerScript::eat_anim_off() {
    ThirdPersonCharacter::Eat = false;
    if (auto* character = get_component<ThirdPersonCharacter>()) show(character->eat_btn, false);
    // At 0 the food meter goes back to draining, while health stays where the meal left it.
    health_counter = 0;
    eat_counter = 0;
}

void PlayerScript::_Clear() {
    if (auto* screen = engine().world.find_object_of_type<playscreen>()) {
        screen->loading_bool = true;
        screen->Sel_screen(playscreen::Panel::Failed);
    }
    engine().time.set_time_scale(1);
}

void PlayerScript::on_start() {
    health_bool = true;
    last_blow_ = HurtBy::Nothing;
    engine().device.screen_kept_awake = true;
    if (engine().prefs.get(keys::kUnlockAllHealed) == 0 && engine().prefs.get(keys::kUnlockAll) == 1) {
        engine().prefs.set(keys::kHealth, kFullHealth);
        fill_meter(Eat_Bar, keys::kFoodMeter);
        engine().prefs.set(keys::kUnlockAllHealed, 1);
    }
    // A fair start: after a death (health at 1 or less) the animal starts full, so a predator that
    // killed it once cannot do it again within seconds, and health carried over from the mission
    // before is raised to half when lower.
    float carried = engine().prefs.get(keys::kHealth);
    if (carried <= 1) engine().prefs.set(keys::kHealth, kFullHealth);
    else if (carried < kFairStartHealth) engine().prefs.set(keys::kHealth, kFairStartHealth);
    if (engine().scenes.active_index() == 1 && engine().prefs.get(keys::kMission) == 0) {
        engine().prefs.set(keys::kHealth, kFullHealth);
        fill_meter(Water_bar, keys::kWaterMeter);
        fill_meter(Eat_Bar, keys::kFoodMeter);
    }
    // The first meter is not read back: it starts where the scene put it.
    if (Water_bar) Water_bar->set_fill_amount(engine().prefs.get(keys::kWaterMeter));
    show(eat_button, false);
    water_counter = Water::Thirsting;
}

void PlayerScript::on_update() {
    float dt = engine().time.delta_time();
    if (life_Bar) life_Bar->set_fill_amount(engine().prefs.get(keys::kHealth) / max_health);
    float points = engine().prefs.get(keys::kPoints);
    if (Point_text) Point_text->text = plain_number(points);
    Points_value = points;

    // 0.2 as a float lies above 0.2 as a double, so a stored 0.2 is still alive.
    if (double(engine().prefs.get(keys::kHealth)) <= 0.2 && health_bool) {
        health_bool = false;
        if (auto* screen = engine().world.find_object_of_type<playscreen>()) screen->health_ran_out();
        invoke<&PlayerScript::_Clear>(2);
    }
    if (engine().prefs.get(keys::kHealth) <= 0) engine().prefs.set(keys::kHealth, 0);
    if (engine().prefs.get(keys::kHealth) >= kFullHealth) engine().prefs.set(keys::kHealth, kFullHealth);
    if (health_counter == 1)
        engine().prefs.set(keys::kHealth, engine().prefs.get(keys::kHealth) + per_frame(engine().time, 0.8f));

    // Water drains except during a meal, and a meal fills the food meter; food drains except while
    // the animal drinks or a refill is in effect.
    if (!Water_bar || !Eat_Bar) return;
    if (eat_counter == 0) change_meter(*Water_bar, -0.002f * dt, keys::kWaterMeter);
    else if (eat_counter == 1) change_meter(*Eat_Bar, 0.8f * dt, keys::kFoodMeter);
    if (water_counter == Water::Thirsting) change_meter(*Eat_Bar, -0.002f * dt, keys::kFoodMeter);
    else if (water_counter == Water::Drinking) change_meter(*Water_bar, 0.06f * dt, keys::kWaterMeter);
    else if (water_counter == Water::Refilling) change_meter(*Water_bar, 1, keys::kWaterMeter);
}

void PlayerScript::on_trigger_enter(wc::Collider& other) {
    wc::GameObject& object = other.game_object();
    if (object.compare_tag("Points")) {
        On_Points(20);
        engine().world.destroy(&object, 2);
    } else if (object.compare_tag("test")) {
        Health_Damage(50);
        note_blow(HurtBy::Spikes);
    } else if (object.compare_tag("Stamiabar")) {
        water_counter = Water::Refilling;
        invoke<&PlayerScript::water>(1.5f);
    }
}

void PlayerScript::on_trigger_stay(wc::Collider& other) {
    wc::GameObject& food = other.game_object();
    if (!food.compare_tag("Eat_points")) return;
    auto* character = get_component<ThirdPersonCharacter>();
    if (!character) return;
    show(character->eat_btn, true);
    if (ThirdPersonCharacter::Eat) {
        if (health_counter == 0) begin_meal();
        eat_counter = 1;
        health_counter = 1;
        // Scheduled again every physics step while eating; the earliest removal wins.
        engine().world.destroy(&food, 2);
    } else {
        eat_counter = 0;
        health_counter = 0;
    }
}

// A meal has one end, 1.99 s after it began: the end a meal just before left behind must not cut
// this one short.
void PlayerScript::begin_meal() {
    ++meals_;
    cancel_invoke<&PlayerScript::eat_anim_off>();
    invoke<&PlayerScript::eat_anim_off>(1.99f);
}

void PlayerScript::on_trigger_exit(wc::Collider& other) {
    if (!other.game_object().compare_tag("Eat_points")) return;
    // Only the button is hidden; the counters of a running meal are left to eat_anim_off.
    if (auto* character = get_component<ThirdPersonCharacter>()) show(character->eat_btn, false);
}

void PlayerScript::on_collision_stay(const wc::Collision& collision) {
    // This class's eat_button follows contact with water, whereas food uses the character's
    // eat_btn.
    if (collision.game_object()->compare_tag("Water")) show(eat_button, true);
}

void PlayerScript::on_collision_exit(const wc::Collision& collision) {
    if (collision.game_object()->compare_tag("Water")) show(eat_button, false);
}

WC_REGISTER(PlayerScript, wc::Behaviour, "PlayerScript") {
    c.field("max_health", &PlayerScript::max_health);
    c.field("Eat_Bar", &PlayerScript::Eat_Bar);
    c.field("Water_bar", &PlayerScript::Water_bar);
    c.field("life_Bar", &PlayerScript::life_Bar);
    c.field("eat_button", &PlayerScript::eat_button);
    c.field("Point_text", &PlayerScript::Point_text);
    c.field("Points_value", &PlayerScript::Points_value);
    c.field("water_counter", &PlayerScript::water_counter);
    c.field("eat_counter", &PlayerScript::eat_counter);
    c.field("health_counter", &PlayerScript::health_counter);
    c.field("health_bool", &PlayerScript::health_bool);
    c.readonly("meals", &PlayerScript::meals);
    c.readonly("hurt_by", &PlayerScript::last_blow);
    c.method("Health_Damage", &PlayerScript::Health_Damage);
    c.method("On_Points", &PlayerScript::On_Points);
    c.method("water_button", &PlayerScript::water_button);
    c.method("water_button_off", &PlayerScript::water_button_off);
    c.method("water", &PlayerScript::water);
    c.method("eat_anim_off", &PlayerScript::eat_anim_off);
    c.method("_Clear", &PlayerScript::_Clear);
}
