#include "platform/ui/BoundEvent.h"

namespace wc {

void BoundEvent::invoke(Engine& engine) const {
    // A listener may change this event (a handler that rebinds it), so call from a copy.
    std::vector<Binding> listeners = listeners_;
    for (const Binding& b : listeners) b.call(engine);
}

}  // namespace wc
