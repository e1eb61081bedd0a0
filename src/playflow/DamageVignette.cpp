/*
 * Watches the stored health from frame to frame and lights the screen's edges when it drops
 * sharply. A blow fixes the four side weights once, from where the nearest wild animal stands at
 * that moment, and sets the strength to 1; later frames only fade the strength, so the glow does
 * not follow the attacker or the camera.
 */
#include "playflow/DamageVignette.h"

#include <algorithm>

#include "creatures/Combat.h"
#include "platform/core/Engine.h"
#include "state/StoreKeys.h"

WC_REGISTER(DamageVignette, wc::Behaviour, "DamageVignette") {
    c.field("glow", &DamageVignette::glow);
    c.field("fade_seconds", &DamageVignette::fade_seconds);
    c.field("blow", &DamageVignette::blow);
    c.field("attacker_range", &DamageVignette::attacker_range);
}

namespace {
constexpr float kAllRound = 0.35f;  // every side reddens a little, whatever the direction
}

// Starting from the stored value keeps the first frame from reading as a blow.
void DamageVignette::on_start() { last_health_ = engine().prefs.get(keys::kHealth); }

void DamageVignette::on_update() {
    wc::Engine& e = engine();
    float health = e.prefs.get(keys::kHealth);
    if (last_health_ - health >= blow) {
        sides_ = sides_towards_attacker();
        strength_ = 1;
    }
    // Updated on every frame, so small losses never add up to a blow.
    last_health_ = health;
    // With 0.7 seconds to fade, a frame of 0.07 takes off 0.1. The floor of 0.01 prevents a
    // division by zero.
    strength_ = std::max(0.0f, strength_ - e.time.delta_time() / std::max(fade_seconds, 0.01f));
    if (!glow) return;
    glow->left = sides_.x * strength_;
    glow->right = sides_.y * strength_;
    glow->top = sides_.z * strength_;
    glow->bottom = sides_.w * strength_;
}

wc::Vec4 DamageVignette::sides_towards_attacker() const {
    wc::World& world = engine().world;
    wc::GameObject* player = world.find_with_tag("Player");
    wc::GameObject* camera = world.find_with_tag("MainCamera");
    wc::Vec4 all_round(kAllRound);
    if (!player || !camera) return all_round;
    wc::Vec3 at = player->transform().position();
    const wc::GameObject* nearest = nullptr;
    float best = attacker_range;
    for (const char* tag : kWildAnimalTags)
        for (wc::GameObject* creature : world.find_all_with_tag(tag))
            if (float d = wc::distance(creature->transform().position(), at); d < best) {
                best = d;
                nearest = creature;
            }
    if (!nearest) return all_round;
    // The attacker's direction on the ground, in the camera's right and forward.
    wc::Vec3 to = nearest->transform().position() - at;
    wc::Vec3 forward = camera->transform().forward(), right = camera->transform().right();
    wc::Vec2 flat(glm::dot(to, right), glm::dot(to, wc::Vec3(forward.x, 0, forward.z)));
    // Too close to have a direction, so every side glows fully.
    if (glm::length(flat) < 0.01f) return wc::Vec4(1);
    flat = glm::normalize(flat);
    auto side = [](float towards) { return std::max(kAllRound, towards); };
    // An attacker straight to the right, flat (1, 0), gives 0.35 left, 1 right and 0.35 at top and
    // bottom.
    return {side(-flat.x), side(flat.x), side(flat.y), side(-flat.y)};
}
