/*
 * Turns a living creature into its corpse by creating a copy of the chosen template at its place,
 * fitting the copy to the creature's current pose and only then switching the creature itself off.
 */
#include "creatures/DamageManager.h"

#include "platform/core/Engine.h"

WC_REGISTER(DamageManager, wc::Behaviour, "DamageManager") {
    c.field("deadbody", &DamageManager::deadbody);
    c.method("Dead", &DamageManager::Dead);
}

void DamageManager::Dead(int suffix) {
    if (suffix < 0 || size_t(suffix) >= deadbody.size()) return;
    const wc::GameObject* body_template = deadbody[size_t(suffix)].get();
    if (!body_template) return;
    wc::Transform& me = transform();
    wc::GameObject* parent = engine().world.spawn_parent(game_object());
    wc::GameObject* body = engine().world.instantiate(*body_template, me.position(), me.rotation(), parent);
    engine().device.vibrate();
    CopyTransformsRecurse(me, *body);
    engine().world.destroy(body, 4);
    game_object().set_active(false);
}

// Parents are posed before their children, because moving a parent carries along whatever hangs
// below it. The first namesake wins, and a child without one keeps its template pose relative to
// its parent.
void DamageManager::CopyTransformsRecurse(const wc::Transform& src, wc::GameObject& dst) {
    dst.transform().set_position_and_rotation(src.position(), src.rotation());
    for (wc::Transform* child : dst.transform().children()) {
        for (wc::Transform* namesake : src.children()) {
            if (namesake->game_object().name() != child->game_object().name()) continue;
            CopyTransformsRecurse(*namesake, child->game_object());
            break;
        }
    }
}
