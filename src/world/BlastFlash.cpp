/*
 * Books the object's destruction at the start, then sets its scale from its age on each update.
 */
#include "world/BlastFlash.h"

#include "platform/core/Engine.h"

WC_REGISTER(BlastFlash, wc::Behaviour, "BlastFlash") {
    c.field("radius", &BlastFlash::radius);
    c.field("lifetime", &BlastFlash::lifetime);
}

void BlastFlash::on_start() {
    transform().set_local_scale(wc::Vec3(0));
    engine().world.destroy(&game_object(), lifetime);
}

void BlastFlash::on_update() {
    age += engine().time.delta_time();
    // Doubling turns the radius into a width: with radius 12 and lifetime 0.6, age 0.3 gives 12
    // and the end 24. A lifetime of 0 counts as finished instead of dividing by zero.
    float size = 2 * radius * wc::clamp01(lifetime > 0 ? age / lifetime : 1);
    transform().set_local_scale(wc::Vec3(size));
}
