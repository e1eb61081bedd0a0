#pragma once
// A box of full edge lengths `size`, centred on `center`.
#include "platform/physics/Collider.h"

namespace wc {

class BoxCollider : public Collider {
    WC_CLASS(BoxCollider)
    Vec3 size() const { return size_; }
    void set_size(Vec3 size);

private:
    Vec3 size_{1};
};

}  // namespace wc
