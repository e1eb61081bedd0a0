#include "player/PlayerSounds.h"

#include <algorithm>

#include "platform/camera/CameraObstacle.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "player/PlayerScript.h"
#include "player/ThirdPersonCharacter.h"

using namespace wc;

WC_REGISTER(PlayerSounds, wc::Behaviour, "PlayerSounds") {
    c.field("step_grass", &PlayerSounds::step_grass);
    c.field("step_sand", &PlayerSounds::step_sand);
    c.field("step_rock", &PlayerSounds::step_rock);
    c.field("step_water", &PlayerSounds::step_water);
    c.field("jump_sound", &PlayerSounds::jump_sound);
    c.field("land_sound", &PlayerSounds::land_sound);
    c.field("bite_sound", &PlayerSounds::bite_sound);
    c.field("hurt_sound", &PlayerSounds::hurt_sound);
    c.field("eat_sound", &PlayerSounds::eat_sound);
    c.field("drink_sound", &PlayerSounds::drink_sound);
    c.field("fire_sound", &PlayerSounds::fire_sound);
    c.field("stone_sound", &PlayerSounds::stone_sound);
    c.field("freeze_sound", &PlayerSounds::freeze_sound);
    c.field("death_sound", &PlayerSounds::death_sound);
    c.field("walk_step_seconds", &PlayerSounds::walk_step_seconds);
    c.field("run_step_seconds", &PlayerSounds::run_step_seconds);
    c.field("sand_distance", &PlayerSounds::sand_distance);
}

namespace {

// How far a point lies outside a box collider's footprint on the ground (0 inside it).
float footprint_distance(const GameObject& water, Vec3 p) {
    const auto* box = water.get_component<BoxCollider>();
    Vec3 half = box ? box->size() * 0.5f * water.transform().lossy_scale() : Vec3(0);
    Vec3 d = glm::abs(p - water.transform().position()) - half;
    return glm::length(Vec2(std::max(0.0f, d.x), std::max(0.0f, d.z)));
}

}  // namespace

void PlayerSounds::on_awake() { source_ = get_component<AudioSource>(); }

void PlayerSounds::play(const AudioClip& clip, float volume) {
    if (source_) source_->play_one_shot(clip, volume);
}

int PlayerSounds::surface() {
    Vec3 at = transform().position();
    float nearest_water = 1e9f;
    for (GameObject* water : engine().world.tagged("Water"))
        if (water && water->active_in_hierarchy()) nearest_water = std::min(nearest_water, footprint_distance(*water, at));
    if (nearest_water <= 0) return 3;
    if (!rocks_found_) {
        // The rocks are scattered when the scene starts; they stay where they were put.
        for (CameraObstacle* rock : engine().world.find_objects_of_type<CameraObstacle>())
            rocks_.push_back(&rock->game_object());
        rocks_found_ = true;
    }
    for (GameObject* rock : rocks_) {
        Vec3 size = rock->transform().lossy_scale();
        Vec3 d = rock->transform().position() - at;
        if (glm::length(Vec2(d.x, d.z)) < 0.55f * std::max(size.x, size.z)) return 2;
    }
    return nearest_water < sand_distance ? 1 : 0;
}

void PlayerSounds::on_update() {
    auto* character = get_component<ThirdPersonCharacter>();
    if (!character) return;
    // Death first: the game may stop its clock at once, and the cry is heard all the same.
    if (ThirdPersonCharacter::death && !was_dead_) play(death_sound);
    was_dead_ = ThirdPersonCharacter::death;
    const float dt = engine().time.delta_time();
    if (dt <= 0) return;

    // Steps: one each stride while the animal moves on the ground, quicker when it runs.
    auto* body = get_component<Rigidbody>();
    Vec3 v = body ? body->velocity() : Vec3(0);
    float speed = glm::length(Vec2(v.x, v.z));
    bool running = ThirdPersonCharacter::Run || speed > 5;
    step_timer_ -= dt;
    if (character->m_IsGrounded && speed > 0.6f && step_timer_ <= 0) {
        const AudioClip* steps[] = {&step_grass, &step_sand, &step_rock, &step_water};
        play(*steps[surface()], running ? 1.0f : 0.7f);
        step_timer_ = running ? run_step_seconds : walk_step_seconds;
    }

    // Jump and landing.
    if (was_grounded_ && !character->m_IsGrounded && v.y > 2) play(jump_sound);
    if (!character->m_IsGrounded) airborne_ += dt;
    else {
        if (!was_grounded_ && airborne_ > 0.25f) play(land_sound, std::min(1.0f, 0.5f + airborne_));
        airborne_ = 0;
    }
    was_grounded_ = character->m_IsGrounded;

    // Bites while the bite is held, meals while eating or drinking.
    bite_timer_ -= dt;
    if ((ThirdPersonCharacter::attack || ThirdPersonCharacter::attack2) && bite_timer_ <= 0) {
        play(bite_sound);
        bite_timer_ = 0.5f;
    }
    auto* meters = get_component<PlayerScript>();
    bool drinking = meters && meters->water_counter == PlayerScript::Water::Drinking;
    meal_timer_ -= dt;
    if ((ThirdPersonCharacter::Eat || drinking) && meal_timer_ <= 0) {
        play(drinking ? drink_sound : eat_sound);
        meal_timer_ = drinking ? 0.7f : 0.55f;
    }

    // A hit taken: the life bar drops by more than a meal's tick.
    hurt_timer_ -= dt;
    float health = meters && meters->life_Bar ? meters->life_Bar->fill_amount() : -1;
    if (last_health_ >= 0 && health >= 0 && last_health_ - health > 0.015f && hurt_timer_ <= 0) {
        play(hurt_sound);
        hurt_timer_ = 0.35f;
    }
    last_health_ = health;

    // Powers: the moment one is taken up; a stone when one is thrown.
    int power = character->Power_effect;
    if (power != last_power_) {
        if (power == ThirdPersonCharacter::kFirePower) play(fire_sound);
        if (power == ThirdPersonCharacter::kFreezePower) play(freeze_sound);
    }
    if (power == ThirdPersonCharacter::kStonePower && last_power_ != power) play(stone_sound);
    last_power_ = power;
}
