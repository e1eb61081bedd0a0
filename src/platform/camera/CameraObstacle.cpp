/*
 * Keeps one list of the enabled obstacles, filled and emptied by the enable and disable hooks.
 * Rays are tested against each one's ellipsoid. The follow camera walks the list to shorten its
 * arm and ignores a result of 0, so starting inside an obstacle does not pull it in.
 */
#include "platform/camera/CameraObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace wc {

WC_REGISTER(CameraObstacle, Component, "CameraObstacle") {}

namespace {
std::vector<CameraObstacle*>& enabled_obstacles() {
    static std::vector<CameraObstacle*> list;
    return list;
}
}  // namespace

const std::vector<CameraObstacle*>& CameraObstacle::all() { return enabled_obstacles(); }

void CameraObstacle::on_enable() { enabled_obstacles().push_back(this); }

void CameraObstacle::on_disable() {
    auto& list = enabled_obstacles();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// In the ellipsoid's own space it is the unit sphere; the margin is added to each half axis.
float CameraObstacle::ray_entry(Vec3 origin, Vec3 direction, float margin) const {
    const Transform& t = transform();
    Vec3 half = glm::abs(t.lossy_scale()) * 0.5f + Vec3(margin);
    Quat undo = glm::inverse(t.rotation());
    Vec3 o = (undo * (origin - t.position())) / half;
    Vec3 d = (undo * direction) / half;
    // Leaving d unnormalised keeps t a world distance. Scale 2, no margin, starting 5 from the
    // centre and aimed at it: a=1, b=-5, c=24, disc=1, entry=4.
    float a = glm::dot(d, d), b = glm::dot(o, d), c = glm::dot(o, o) - 1;
    if (c <= 0) return 0;  // starts inside
    float disc = b * b - a * c;
    if (disc < 0 || a <= 0) return -1;
    float entry = (-b - std::sqrt(disc)) / a;
    return entry >= 0 ? entry : -1;
}

}  // namespace wc
