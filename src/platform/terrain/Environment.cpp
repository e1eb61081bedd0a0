#include "platform/terrain/Environment.h"

#include "platform/core/Engine.h"

namespace wc {

WC_REGISTER_SYSTEM(Environment);

Environment& environment() { return *engine().system<Environment>(); }

}  // namespace wc
