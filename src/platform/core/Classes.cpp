/*
 * Adds the two base classes, Component and Behaviour, to the caller's registry.
 */
#include "platform/core/Classes.h"

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace wc {

void register_core_classes(Registry& registry) {
    registry.add<Component>();
    registry.add<Behaviour>();
}

}  // namespace wc
