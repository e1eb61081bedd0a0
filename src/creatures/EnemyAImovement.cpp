/*
 * Moves an object about in single random steps while the player is farther away than maxRange.
 * on_start launches one endless sequence, which finds the player, picks a random heading, turns
 * and steps if the player is far, then waits. The waits pace the whole behaviour, so there is no
 * per-frame update. Positions and stages are written to the debug log on the way.
 */
#include "creatures/EnemyAImovement.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

WC_REGISTER(EnemyAImovement, wc::Behaviour, "EnemyAImovement") {
    c.field("rotationSpeed", &EnemyAImovement::rotationSpeed);
    c.field("maxRange", &EnemyAImovement::maxRange);
    c.field("moveRange", &EnemyAImovement::moveRange);
    c.field("anim", &EnemyAImovement::anim);
    c.method("Move", &EnemyAImovement::Move);
}

namespace {

std::string text_of(wc::Vec3 v) {
    char buffer[96];
    // snprintf cuts off text longer than the buffer, so huge coordinates are shortened and do not
    // overrun it.
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

wc::Vec3 on_unit_sphere(wc::Random& random) {
    for (;;) {
        wc::Vec3 v = random.inside_unit_sphere();
        // A vector of almost no length has no usable direction, so another is drawn. Each draw
        // advances the engine's shared random numbers.
        if (wc::magnitude(v) > 1e-4f) return wc::normalized(v);
    }
}

}  // namespace

void EnemyAImovement::on_awake() { anim = get_component<wc::Animator>(); }

void EnemyAImovement::on_start() { Move(); }

// Each call starts a further endless sequence, and on_start already makes one; a second call would
// leave two loops moving the same object.
void EnemyAImovement::Move() { start_sequence(MoveAround()); }

// One cycle per turn of the loop: 4 s when the object stepped, 2 s when the player was near.
wc::Sequence EnemyAImovement::MoveAround() {
    for (;;) {
        wc::GameObject* player = engine().world.find_with_tag("Player");
        if (!player) {
            // The wait is essential: without it the loop would spin within one frame for as long
            // as no player exists.
            co_await wc::wait_frame();
            continue;
        }
        wc::Transform& me = transform();
        wc::Vec3 here = me.position();
        wc::Vec3 player_position = player->transform().position();
        wc::Vec3 offset = on_unit_sphere(engine().random) * moveRange;
        // The height is dropped, so the target lies level with the object and at most moveRange
        // away. With a moveRange of 10, a direction of (0.6, 0.8, 0) gives a target 6 units off.
        wc::Vec3 target(here.x + offset.x, here.y, here.z + offset.z);
        wc::Vec3 look = target - here;
        wc::Vec3 move = look * engine().time.fixed_delta_time();
        engine().log.debug("Player Pos: " + text_of(player_position));
        engine().log.debug("Random Pos: " + text_of(target));
        engine().log.debug("Look Dir: " + text_of(look));
        engine().log.debug("Move Dir: " + text_of(move));
        if (wc::distance(here, player_position) > maxRange) {
            nearPlayer = false;
            engine().log.debug("Moving the enemy");
            wc::Vec3 before = me.position();
            // The turn covers only a share of the angle, rotationSpeed times the fixed time step,
            // once per cycle. The step that follows goes along the resulting facing, so the object
            // need not head straight for the target.
            me.set_rotation(
                wc::slerp(me.rotation(), wc::look_rotation(look), rotationSpeed * engine().time.fixed_delta_time()));
            if (auto* body = get_component<wc::Rigidbody>())
                body->move_position(body->position() + me.forward() * 5.0f * engine().time.delta_time());
            if (anim) anim->set_float("speed", wc::distance(before, me.position()) / engine().time.fixed_delta_time());
            engine().log.debug("Enemy moved");
            co_await wc::wait_seconds(2);
            engine().log.debug("waiting the first 2 seconds");
        }
        engine().log.debug("arrived at destination");
        // Reached on both paths: it is the second wait after a step and the only one when the
        // player is near, where it also keeps the loop from spinning.
        co_await wc::wait_seconds(2);
        engine().log.debug("COroutine final");
    }
}
