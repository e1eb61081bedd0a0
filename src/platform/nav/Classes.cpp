/*
 * Adds the NavMeshAgent component class to the given registry.
 */
#include "platform/nav/Classes.h"

#include "platform/core/Registry.h"
#include "platform/nav/NavMeshAgent.h"

namespace wc {

void register_nav_classes(Registry& registry) { registry.add<NavMeshAgent>(); }

}  // namespace wc
