#include "platform/terrain/Environment.h"

#include "platform/core/Engine.h"

namespace wc {

Environment& environment() { return *engine().system<Environment>(); }

}  // namespace wc
