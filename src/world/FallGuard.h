#pragma once
// The last guard of the world's edge: any body still falling below the ground (off the edge, or
// through it) is put back on the ground near where it left, standing still, with a log line.
// It sits on the terrain's object and watches every body a few times a second.
//   "components": [ { "type": "FallGuard", "fields": { "depth": 3, "inset": 4 } } ]
#include "platform/core/Registry.h"

namespace wc {
class Rigidbody;
class Terrain;
}  // namespace wc

class FallGuard : public wc::Behaviour {
    WC_CLASS(FallGuard)

    float depth = 3;      // how far below the ground under it a body counts as fallen
    float inset = 4;      // how far inside the terrain's edge (and its rim) a body is set down
    int check_every = 6;  // frames between two looks at every body

    void on_update() override;

    // Where a body at `at` that fell below `terrain` goes back to: the nearest point well inside the
    // terrain, on its ground. False when `at` is not below the world.
    bool put_back_place(const wc::Terrain& terrain, wc::Vec3 at, wc::Vec3& place) const;

private:
    int frames_ = 0;
};
