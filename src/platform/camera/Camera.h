#pragma once
// A camera: where the world is seen from. The main camera is the first enabled camera on an active
// object tagged "MainCamera"; the renderer draws from it and touches become rays through it.
// Content fields: "field_of_view" (vertical, degrees), "near_clip", "far_clip", "depth", and
// "viewport_position" and "viewport_size" (fractions of the screen; a small picture-in-picture
// camera uses part of it).
#include "platform/core/Registry.h"

namespace wc {

class World;

class Camera : public Component {
    WC_CLASS(Camera)
    float field_of_view = 60;
    float near_clip = 0.3f;
    float far_clip = 1000;
    int depth = 0;  // cameras draw in rising depth, later ones over earlier ones
    Vec2 viewport_position{0, 0};
    Vec2 viewport_size{1, 1};

    static Camera* main(const World& world);

    // A ray from the camera through a screen point (pixels, origin bottom-left). The screen is the
    // device's; the ray starts on the near plane.
    Ray screen_point_to_ray(Vec2 pixel) const;
    // Where a world point lands on the screen: pixels, and z = distance in front of the camera.
    Vec3 world_to_screen_point(Vec3 world) const;
    float aspect() const;
    Vec2 screen_size() const;  // pixels covered by the viewport
};

}  // namespace wc
