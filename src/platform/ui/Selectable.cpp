/*
 * Binds the interactable switch that derived controls inherit for content.
 */
#include "platform/ui/Selectable.h"

namespace wc {

WC_REGISTER(Selectable, Component, "Selectable") { c.field("interactable", &Selectable::interactable); }

}  // namespace wc
