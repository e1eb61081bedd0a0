/*
 * Shares ownership of the height field it is given and reports each replacement through
 * shape_changed.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/core/Registry.h"

namespace wc {

WC_REGISTER(TerrainCollider, Collider, "TerrainCollider") {}

void TerrainCollider::set_height_field(std::shared_ptr<const HeightField> field) {
    field_ = std::move(field);
    shape_changed();
}

}  // namespace wc
