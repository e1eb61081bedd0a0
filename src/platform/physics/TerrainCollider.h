#pragma once
// A heightfield collider. Its grid starts at the object's position and runs along +x and +z;
// the terrain on the same object hands it the heights.
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/HeightField.h"

namespace wc {

class TerrainCollider : public Collider {
    WC_CLASS(TerrainCollider)
    const std::shared_ptr<const HeightField>& height_field() const { return field_; }
    void set_height_field(std::shared_ptr<const HeightField> field);

private:
    std::shared_ptr<const HeightField> field_;
};

}  // namespace wc
