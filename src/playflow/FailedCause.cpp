/*
 * Fills the failed panel's two texts whenever it is enabled, by mapping the last blow on the
 * player's body to a fixed pair of lines. The choice is made once per enabling, so a later blow
 * does not change words already on screen.
 */
#include "playflow/FailedCause.h"

#include "platform/core/Engine.h"

WC_REGISTER(FailedCause, wc::Behaviour, "FailedCause") {
    c.field("cause", &FailedCause::cause);
    c.field("advice", &FailedCause::advice);
}

FailedCause::Words FailedCause::words_for(HurtBy by) {
    switch (by) {
        case HurtBy::Wolf:
            return {"Bitten by a wolf", "Hold Bite while you fight, bring your clan, or buy powers in the Shop"};
        case HurtBy::Leopard:
            return {"Bitten by a leopard",
                    "Leopards bite hard: keep away, or stop one with Fire, Stone or Freeze from the Shop"};
        case HurtBy::WildKin:
            return {"Bitten by a wild one of your kind",
                    "Hold Bite to beat it into your clan, and eat between fights to heal"};
        case HurtBy::Spikes: return {"Hurt by the spikes", "Keep clear of the spikes, and eat to heal"};
        // Leaves the switch for the general words below, as a value outside the listed cases
        // would, so both pointers are set whatever comes in.
        case HurtBy::Nothing: break;
    }
    return {"Your health ran out", "Eat at food to heal, and let your clan fight beside you"};
}

void FailedCause::on_enable() {
    const wc::GameObject* body = engine().world.find_with_tag(kPlayerBodyTag);
    const auto* hurt = body ? body->get_component<PlayerBody>() : nullptr;
    // A missing body or PlayerBody counts as Nothing.
    Words words = words_for(hurt ? hurt->last_blow() : HurtBy::Nothing);
    if (cause) cause->text = words.cause;
    if (advice) advice->text = words.advice;
}
