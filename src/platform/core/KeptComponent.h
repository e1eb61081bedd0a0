#pragma once
// A component of the owner's own object, looked up on first use and kept while it lives, for the
// ones asked for every frame. The first of its kind stays the first while it lives (components are
// only ever added after it), so the kept one is what a fresh lookup would find; once it is gone
// the next use looks again. A copied owner starts empty, so it finds its own object's component,
// not the original's.
#include "platform/core/Component.h"

namespace wc {

template <class T>
class KeptComponent {
public:
    KeptComponent() = default;
    KeptComponent(const KeptComponent&) {}
    KeptComponent& operator=(const KeptComponent&) { return *this; }
    T* get(const Component& owner) {
        if (!kept_) kept_ = owner.get_component<T>();
        return kept_.get();
    }

private:
    Ref<T> kept_;
};

}  // namespace wc
