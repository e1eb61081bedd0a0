/*
 * Gives callers an engine's Environment system as a reference.
 */
#include "platform/terrain/Environment.h"

#include "platform/core/Engine.h"

namespace wc {

Environment& environment(Engine& engine) { return *engine.system<Environment>(); }

}  // namespace wc
