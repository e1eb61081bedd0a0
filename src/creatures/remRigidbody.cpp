/*
 * Start schedules one delayed call that looks up the rigid body and has the world destroy it.
 */
#include "creatures/remRigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

WC_REGISTER(remRigidbody, wc::Behaviour, "remRigidbody") { c.method("remove_rig", &remRigidbody::remove_rig); }

void remRigidbody::on_start() { invoke<&remRigidbody::remove_rig>(1.5f); }

void remRigidbody::remove_rig() {
    engine().log.debug("done remove rig");
    // Without a body, nothing is destroyed.
    if (auto* body = get_component<wc::Rigidbody>()) engine().world.destroy(body);
}
