#pragma once
// Tells behaviours about touches. Only behaviours whose class overrides a contact or trigger hook
// are told, on the collider's object and, when it differs, on its body's object. Private to the
// physics module.
#include "platform/physics/Touches.h"

namespace wc::detail {

// Whether a behaviour on either side would hear of the touch.
bool heard(Backend& backend, const Touch& touch);
// Tells both sides, each only while the event still makes sense (a handler may have removed one).
void tell(Backend& backend, const ContactEvent& event);
// Tells `self`'s side of the touch; `side_a` when self is the touch's a.
void tell_side(Backend& backend, Collider& self, Collider& other, const Touch& touch, bool side_a, Phase phase);

}  // namespace wc::detail
