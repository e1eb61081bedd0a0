#pragma once
// The walk of an agent far from the camera, outside the crowd: a path corridor of its own, steered
// at the next corner at the agent's speed and acceleration and kept on the mesh. It leaves out what
// makes a crowd agent dear and what nobody sees at that distance: steering round other agents,
// pushing off them, walls nearby, shortcuts by sight. A walker standing still costs nothing.
// Positions are in the mesh's frame.
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "platform/core/Math.h"

namespace wc::detail {

class FarWalker {
public:
    static constexpr int kMaxCorners = 4;

    FarWalker();

    // Stands at `at` on `poly`, moving at `velocity`, with no path.
    void start(dtPolyRef poly, Vec3 at, Vec3 velocity);
    // Finds a path to `goal` on `goal_poly` and walks it; false when there is none.
    bool walk_to(dtPolyRef goal_poly, Vec3 goal, dtNavMeshQuery& query, const dtQueryFilter& filter);
    // Gives up the path: it slows to a stop at its acceleration.
    void stop();
    // Slides to `to` along the mesh (its object was pushed), keeping its walk.
    void slide(Vec3 to, dtNavMeshQuery& query, const dtQueryFilter& filter);
    // `slowing` is the distance before its path's end from which it slows down.
    void advance(float dt, float speed, float acceleration, float slowing, dtNavMeshQuery& query,
                 const dtQueryFilter& filter);

    Vec3 position() const;
    Vec3 velocity() const { return velocity_; }
    dtPolyRef poly() const { return corridor_.getFirstPoly(); }
    // The next turns of its path, as a crowd agent's: the last one flagged when it is the path's end.
    int corner_count() const { return walking_ ? corner_count_ : 0; }
    const float* corners() const { return corners_; }
    const unsigned char* corner_flags() const { return corner_flags_; }

private:
    void find_corners(dtNavMeshQuery& query, const dtQueryFilter& filter);

    dtPathCorridor corridor_;
    Vec3 velocity_{0};
    bool walking_ = false;
    // A path that stops short of the goal (too long to find whole): walked to its end, then found again.
    bool partial_ = false;
    dtPolyRef goal_poly_ = 0;
    Vec3 goal_{0};
    float corners_[kMaxCorners * 3] = {};
    unsigned char corner_flags_[kMaxCorners] = {};
    dtPolyRef corner_polys_[kMaxCorners] = {};
    int corner_count_ = 0;
    bool end_in_sight_ = false;  // the last corner is the corridor's end
    float corners_age_ = 0;      // seconds since the corners were found
};

}  // namespace wc::detail
