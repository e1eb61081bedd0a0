/*
 * Chooses a creature's sounds each frame from the player's distance, its own health and, for a
 * clan member, its command state. The timers and remembered values keep a lasting condition from
 * restarting its sound every frame. on_awake supplies the voice and the first idle wait, and
 * on_update does the rest.
 */
#include "creatures/CreatureSounds.h"

#include <cmath>

#include "creatures/floatinghealth.h"
#include "creatures/player_clan_members.h"
#include "platform/core/Engine.h"

using namespace wc;

WC_REGISTER(CreatureSounds, wc::Behaviour, "CreatureSounds") {
    c.field("idle_sound", &CreatureSounds::idle_sound);
    c.field("near_sound", &CreatureSounds::near_sound);
    c.field("attack_sound", &CreatureSounds::attack_sound);
    c.field("hurt_sound", &CreatureSounds::hurt_sound);
    c.field("answer_sound", &CreatureSounds::answer_sound);
    c.field("voice", &CreatureSounds::voice);
    c.field("idle_seconds_min", &CreatureSounds::idle_seconds_min);
    c.field("idle_seconds_max", &CreatureSounds::idle_seconds_max);
    c.field("near_distance", &CreatureSounds::near_distance);
    c.field("attack_distance", &CreatureSounds::attack_distance);
    c.field("attack_seconds", &CreatureSounds::attack_seconds);
}

void CreatureSounds::on_awake() {
    if (!voice) voice = get_component<AudioSource>();
    // Creatures of one kind do not call in chorus: each starts its wait at a different point.
    Vec3 p = transform().position();
    seed_ = uint32_t(std::abs(p.x * 73.0f + p.z * 151.0f + p.y * 7.0f));
    // Starts between 0.2 and just under 1 times idle_seconds_min. At position (1, 0, 2) the seed
    // is 73 + 302 = 375, the remainder by 97 is 84, and a minimum of 12 gives about 10.7 seconds.
    idle_timer_ = idle_seconds_min * (0.2f + 0.8f * float(seed_ % 97u) / 97.0f);
}

float CreatureSounds::health() const {
    if (auto* bar = get_component<floatinghealth>()) return bar->health;
    if (auto* member = get_component<player_clan_members>()) return member->health;
    return -1;
}

void CreatureSounds::on_update() {
    const float dt = engine().time.delta_time();
    GameObject* player = player_.first_active(engine().world);
    AudioSource* source = voice.get();
    // While time stands still or no player is active, the timers and the remembered health hold,
    // so a loss in the meantime is noticed afterwards.
    if (!source || !player || dt <= 0) return;
    float d = distance(player->transform().position(), transform().position());

    idle_timer_ -= dt;
    // The timer runs on while the player is near, so an overdue call sounds as soon as the player
    // is beyond near_distance.
    if (d > near_distance && idle_timer_ <= 0) {
        source->play_one_shot(idle_sound);
        // Its own spacing, not the game's random numbers: a sound never changes how the game plays.
        seed_ = seed_ * 1664525u + 1013904223u;
        // The upper 24 bits give a fraction from 0 to just below 1: with the defaults, 0.5 means a
        // wait of 12 + 0.5 * 18 = 21 seconds.
        float spread = float(seed_ >> 8) / float(1u << 24);
        idle_timer_ = idle_seconds_min + spread * (idle_seconds_max - idle_seconds_min);
    }
    if (d < near_distance && !near_) source->play_one_shot(near_sound);
    // Coming back within the band after a real retreat warns again, not every step across its edge.
    if (d < near_distance) near_ = true;
    else if (d > near_distance * 1.5f) near_ = false;

    attack_timer_ -= dt;
    if (d < attack_distance && attack_timer_ <= 0 && attack_sound.valid()) {
        source->play_one_shot(attack_sound);
        attack_timer_ = attack_seconds;
    }

    hurt_timer_ -= dt;
    float h = health();
    // A negative value means no reading, so the first frame cannot pass for a loss. During the 0.4
    // second pause the health is still remembered, so steady damage cries at intervals and a loss
    // within the pause is not cried later.
    if (last_health_ >= 0 && h >= 0 && h < last_health_ && hurt_timer_ <= 0) {
        source->play_one_shot(hurt_sound);
        hurt_timer_ = 0.4f;
    }
    last_health_ = h;

    if (auto* member = get_component<player_clan_members>()) {
        // Only the change into the commanded state is answered, not each frame spent in it.
        if (member->attack_controll == player_clan_members::kCommanded && last_command_ != player_clan_members::kCommanded)
            source->play_one_shot(answer_sound);
        last_command_ = member->attack_controll;
    }
}
