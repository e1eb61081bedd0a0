/*
 * Converts between screen pixels and world space for a perspective camera that may cover only part
 * of the screen. Both directions use the same viewport origin, size and half-angle tangent, so a
 * change to one must be mirrored in the other.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace wc {

WC_REGISTER(Camera, Component, "Camera") {
    c.field("field_of_view", &Camera::field_of_view);
    c.field("near_clip", &Camera::near_clip);
    c.field("far_clip", &Camera::far_clip);
    c.field("depth", &Camera::depth);
    c.field("viewport_position", &Camera::viewport_position);
    c.field("viewport_size", &Camera::viewport_size);
}

// Returns the first active, enabled camera found on a tagged object, without comparing `depth`;
// null when there is none.
Camera* Camera::main(const World& world) {
    for (GameObject* o : world.find_all_with_tag("MainCamera"))
        for (Camera* c : o->get_components<Camera>())
            if (c->is_active_and_enabled()) return c;
    return nullptr;
}

Vec2 Camera::screen_size() const {
    const Device& d = engine().device;
    return Vec2(float(d.screen_width) * viewport_size.x, float(d.screen_height) * viewport_size.y);
}

float Camera::aspect() const {
    Vec2 s = screen_size();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Ray Camera::screen_point_to_ray(Vec2 pixel) const {
    const Device& d = engine().device;
    Vec2 size = screen_size();
    Vec2 origin(float(d.screen_width) * viewport_position.x, float(d.screen_height) * viewport_position.y);
    // -1..1 across the viewport.
    Vec2 ndc = size.x > 0 && size.y > 0 ? (pixel - origin) / size * 2.0f - Vec2(1) : Vec2(0);
    float tan_half = std::tan(field_of_view * 0.5f * kDegToRad);
    // The field of view is vertical and aspect widens x: at 90 degrees and aspect 2, the right
    // edge has x = 2 before normalising.
    Vec3 local = glm::normalize(Vec3(ndc.x * tan_half * aspect(), ndc.y * tan_half, 1));
    Ray ray;
    ray.direction = glm::normalize(transform().transform_direction(local));
    // Dividing by local.z starts the ray on the flat near plane, even towards the corners.
    ray.origin = transform().position() + ray.direction * (near_clip / local.z);
    return ray;
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
    const Device& d = engine().device;
    Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    float tan_half = std::tan(field_of_view * 0.5f * kDegToRad);
    Vec2 size = screen_size();
    Vec2 origin(float(d.screen_width) * viewport_position.x, float(d.screen_height) * viewport_position.y);
    // A point level with the camera has no projection, so the viewport centre stands in and avoids
    // dividing by zero.
    if (local.z == 0) return Vec3(origin + size * 0.5f, 0);
    Vec2 ndc(local.x / (local.z * tan_half * aspect()), local.y / (local.z * tan_half));
    Vec2 pixel = origin + (ndc + Vec2(1)) * 0.5f * size;
    // z is the depth along the view axis. It is negative behind the camera, where x and y come out
    // mirrored, so check z first.
    return Vec3(pixel, local.z);
}

}  // namespace wc
