#pragma once
// The enabled components of one kind on active objects, kept up to date by the components' own
// enable and disable hooks, so an engine system steps them without searching the whole scene
// every frame (a scene of 4,000 components costs a search about 70 us).
#include <algorithm>
#include <vector>

#include "platform/core/Object.h"

namespace wc {

template <class T>
class ActiveSet {
public:
    void add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void remove(T* item) {
        std::erase_if(items_, [item](const Ref<T>& r) { return !r || r.get() == item; });
    }
    // In the order they were enabled. A copy, since stepping one may switch others on or off.
    std::vector<Ref<T>> snapshot() const { return items_; }
    size_t size() const { return items_.size(); }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace wc
