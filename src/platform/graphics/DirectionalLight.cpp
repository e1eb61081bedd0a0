/*
 * Picks the sun by a fresh search on each call, so once one light is disabled the next enabled one
 * found takes over, and registers the two fields that content can set.
 */
#include "platform/graphics/DirectionalLight.h"

#include "platform/core/Engine.h"

namespace wc {

const DirectionalLight* DirectionalLight::active(const World& world) {
    for (const DirectionalLight* light : world.find_objects_of_type<DirectionalLight>())
        if (light->enabled()) return light;
    return nullptr;
}

}  // namespace wc

WC_REGISTER(wc::DirectionalLight, wc::Component, "DirectionalLight") {
    c.field("color", &wc::DirectionalLight::color);
    c.field("intensity", &wc::DirectionalLight::intensity);
}
