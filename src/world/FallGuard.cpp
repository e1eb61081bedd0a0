#include "world/FallGuard.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"

using namespace wc;

namespace {
constexpr float kFallingSpeed = 2;  // metres a second downwards
}  // namespace

WC_REGISTER(FallGuard, wc::Behaviour, "FallGuard") {
    c.field("depth", &FallGuard::depth);
    c.field("inset", &FallGuard::inset);
    c.field("check_every", &FallGuard::check_every);
}

bool FallGuard::put_back_place(const Terrain& terrain, Vec3 at, Vec3& place) const {
    const Vec3 corner = terrain.transform().position();
    const float margin = inset + terrain.edge_width;
    Vec3 inside = at;
    inside.x = std::clamp(at.x, corner.x + margin, corner.x + std::max(margin, terrain.size.x - margin));
    inside.z = std::clamp(at.z, corner.z + margin, corner.z + std::max(margin, terrain.size.z - margin));
    const bool off_edge = at.x < corner.x || at.z < corner.z || at.x > corner.x + terrain.size.x ||
                          at.z > corner.z + terrain.size.z;
    // Off the edge the ground is the terrain's lowest; over it, the ground right under the body.
    const float floor = off_edge ? corner.y : terrain.sample_height(at);
    if (at.y >= floor - depth) return false;
    place = Vec3(inside.x, terrain.sample_height(inside) + 0.5f, inside.z);
    return true;
}

void FallGuard::on_update() {
    if (++frames_ < std::max(1, check_every)) return;
    frames_ = 0;
    const Terrain* terrain = get_component<Terrain>();
    if (!terrain) terrain = Terrain::active();
    if (!terrain) return;
    for (Rigidbody* body : engine().world.find_objects_of_type<Rigidbody>()) {
        // Only a body still falling: one that rests below the terrain on purpose (a sunken yard, food
        // half in the ground, a kinematic marker) stays where the scene put it.
        if (body->is_kinematic() || body->velocity().y > -kFallingSpeed) continue;
        Transform& t = body->transform();
        Vec3 place;
        if (!put_back_place(*terrain, t.position(), place)) continue;
        char line[160];
        std::snprintf(line, sizeof line, "put back on the ground: %s fell below the world at (%.1f, %.1f, %.1f)",
                      body->game_object().name().c_str(), t.position().x, t.position().y, t.position().z);
        engine().log.warning(line);
        t.set_position(place);
        // As a hand's move: the body and any agent on the object follow it there, at rest.
        for (auto& system : engine().systems()) system->object_teleported(body->game_object());
    }
}
