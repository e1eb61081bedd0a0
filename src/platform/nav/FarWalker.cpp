#include "platform/nav/FarWalker.h"

#include <algorithm>

namespace wc::detail {

namespace {

// The longest path a walker keeps, in polygons.
constexpr int kMaxPath = 256;
// The corners are found again this often (the walk may have strayed a little), and whenever the next one is reached.
constexpr float kCornersLife = 0.5f;
// A turn this close counts as reached: the walker heads for the one after it.
constexpr float kTurnReach = 0.3f;

Vec3 corner(const float* corners, int i) { return Vec3(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]); }

float flat_distance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

FarWalker::FarWalker() { corridor_.init(kMaxPath); }

void FarWalker::start(dtPolyRef poly, Vec3 at, Vec3 velocity) {
    corridor_.reset(poly, &at.x);
    velocity_ = velocity;
    walking_ = false;
    partial_ = false;
    corner_count_ = 0;
}

bool FarWalker::walk_to(dtPolyRef goal_poly, Vec3 goal, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    dtPolyRef path[kMaxPath];
    int count = 0;
    // A corridor takes one polygon fewer than it holds.
    if (dtStatusFailed(
            query.findPath(poly(), goal_poly, corridor_.getPos(), &goal.x, &filter, path, &count, kMaxPath - 1)) ||
        count == 0)
        return false;
    partial_ = path[count - 1] != goal_poly;
    goal_poly_ = goal_poly;
    goal_ = goal;
    Vec3 end = goal;
    if (partial_) query.closestPointOnPoly(path[count - 1], &goal.x, &end.x, nullptr);
    corridor_.setCorridor(&end.x, path, count);
    walking_ = true;
    find_corners(query, filter);
    return true;
}

void FarWalker::stop() {
    walking_ = false;
    partial_ = false;
    corner_count_ = 0;
    corridor_.reset(poly(), corridor_.getPos());
}

void FarWalker::slide(Vec3 to, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    corridor_.movePosition(&to.x, &query, &filter);
    if (walking_) find_corners(query, filter);
}

void FarWalker::advance(float dt, float speed, float acceleration, float slowing, dtNavMeshQuery& query,
                        const dtQueryFilter& filter) {
    if (!walking_ && velocity_ == Vec3(0)) return;
    Vec3 wanted(0);
    if (walking_) {
        const Vec3 at = position();
        auto next_corner = [&] {
            int next = 0;
            while (next + 1 < corner_count_ && flat_distance(corner(corners_, next), at) < kTurnReach) ++next;
            return next;
        };
        corners_age_ += dt;
        int next = next_corner();
        if (next > 0 || corners_age_ >= kCornersLife) {
            find_corners(query, filter);
            next = next_corner();
        }
        if (partial_ && end_in_sight_ && next == corner_count_ - 1 &&
            flat_distance(corner(corners_, next), at) < kTurnReach) {
            dtPolyRef end_was = corridor_.getLastPoly();
            walk_to(goal_poly_, goal_, query, filter);
            if (partial_ && corridor_.getLastPoly() == end_was) {
                // The path found again gets no nearer: its end is as far as the walk goes.
                partial_ = false;
                find_corners(query, filter);
            }
            next = next_corner();
        }
        if (corner_count_ > 0) {
            Vec3 to = corner(corners_, next) - at;
            to.y = 0;
            float distance = glm::length(to);
            float pace = speed;
            if (corner_flags_[next] & DT_STRAIGHTPATH_END && slowing > 0) pace *= std::min(1.0f, distance / slowing);
            if (distance > 1e-4f) wanted = to * (pace / distance);
        }
    }
    Vec3 change = wanted - velocity_;
    float most = acceleration * dt, size = glm::length(change);
    if (size > most) change *= most / size;
    velocity_ += change;
    if (glm::length(velocity_) < 1e-4f) {
        velocity_ = Vec3(0);
        return;
    }
    Vec3 to = position() + velocity_ * dt;
    corridor_.movePosition(&to.x, &query, &filter);
}

Vec3 FarWalker::position() const {
    const float* p = corridor_.getPos();
    return Vec3(p[0], p[1], p[2]);
}

void FarWalker::find_corners(dtNavMeshQuery& query, const dtQueryFilter& filter) {
    corner_count_ = corridor_.findCorners(corners_, corner_flags_, corner_polys_, kMaxCorners, &query, &filter);
    end_in_sight_ = corner_count_ > 0 && corner_flags_[corner_count_ - 1] & DT_STRAIGHTPATH_END;
    // The end of a partial path is not the walk's end.
    if (partial_ && end_in_sight_) corner_flags_[corner_count_ - 1] &= ~DT_STRAIGHTPATH_END;
    corners_age_ = 0;
}

}  // namespace wc::detail
