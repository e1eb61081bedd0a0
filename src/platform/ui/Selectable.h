#pragma once
// What every UI control shares: whether the player can use it. A control that is not interactable,
// disabled or on an inactive object ignores the player.
#include "platform/core/Registry.h"

namespace wc {

class Selectable : public Component {
    WC_CLASS(Selectable)
    bool interactable = true;

    bool accepts_input() const { return interactable && is_active_and_enabled(); }
};

}  // namespace wc
