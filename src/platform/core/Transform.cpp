/*
 * Keeps each object's pose relative to its parent and works out the world position and rotation
 * only when asked, caching them. Setters change the local values and then call moved(), which
 * marks the cached poses from here down as stale; the next read refreshes the parents first. World
 * scale and matrices are not cached and walk up the parents on each call.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace wc {

Vec3 Transform::position() const {
    if (world_stale_) refresh_world();
    return world_position_;
}

Quat Transform::rotation() const {
    if (world_stale_) refresh_world();
    return world_rotation_;
}

void Transform::refresh_world() const {
    if (parent_) {
        if (parent_->world_stale_) parent_->refresh_world();
        world_rotation_ = parent_->world_rotation_ * local_rotation_;
        world_position_ = parent_->transform_point(local_position_);
        parent_->fresh_child_ = true;
    } else {
        world_rotation_ = local_rotation_;
        world_position_ = local_position_;
    }
    world_stale_ = false;
}

void Transform::moved() {
    // Below a stale object everything is stale already, so repeated moves without a read between
    // them stop here.
    if (world_stale_) return;
    world_stale_ = true;
    if (!fresh_child_) return;
    fresh_child_ = false;
    for (Transform* c : children_) c->moved();
}

// Multiplied axis by axis without regard to the rotations between levels, so the skew of a turned
// child under an uneven scale is not in it.
Vec3 Transform::lossy_scale() const { return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_; }

void Transform::set_position(Vec3 p) {
    local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
    moved();
}

void Transform::set_rotation(Quat r) {
    local_rotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
    moved();
}

Mat4 Transform::local_to_world() const {
    Mat4 local = glm::translate(Mat4(1), local_position_) * glm::mat4_cast(local_rotation_) *
                 glm::scale(Mat4(1), local_scale_);
    return parent_ ? parent_->local_to_world() * local : local;
}

Vec3 Transform::transform_point(Vec3 local) const {
    Vec3 p = local_position_ + local_rotation_ * (local_scale_ * local);
    return parent_ ? parent_->transform_point(p) : p;
}

// Works from the root down, undoing position, rotation and scale at each level: at position 1 with
// scale 2, world 5 becomes (5 - 1) / 2 = 2. An axis of scale 0 gives 0 instead of a division by
// zero.
Vec3 Transform::inverse_transform_point(Vec3 world) const {
    Vec3 p = parent_ ? parent_->inverse_transform_point(world) : world;
    Vec3 s = local_scale_;
    Vec3 unrotated = glm::inverse(local_rotation_) * (p - local_position_);
    return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0, s.z != 0 ? unrotated.z / s.z : 0};
}

void Transform::translate(Vec3 offset, Space space) {
    set_position(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(Vec3 degrees, Space space) {
    Quat q = euler_degrees(degrees);
    if (space == Space::Self) {
        local_rotation_ = glm::normalize(local_rotation_ * q);
        moved();
    } else set_rotation(q * rotation());
}

void Transform::look_at(Vec3 target, Vec3 up) {
    Vec3 d = target - position();
    if (glm::dot(d, d) > 1e-12f) set_rotation(look_rotation(d, up));
}

void Transform::set_parent(Transform* parent, bool keep_world) {
    // Parenting to itself or to something below it would close a loop, and the walks up the
    // parents would never end.
    if (parent == parent_ || parent == this || (parent && parent->is_child_of(*this))) return;
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossy_scale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Reading the pose above left it fresh, while the new parent's fresh_child_ may be clear.
    // Going stale here keeps the rule that a fresh child has its parent flagged, without which
    // later moves of the parent would skip it.
    moved();
    if (keep_world) {
        set_position(p);
        set_rotation(r);
        Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3(1);
        // World scale 6 under a parent of 2 becomes 3; where the parent's is 0, the world value is
        // kept as the local one.
        local_scale_ = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z};
        moved();
    }
    owner_->on_parent_changed();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name() != head) continue;
        if (slash == std::string::npos) return c;
        // A dead end does not stop the search: a later sibling of the same name may hold the rest
        // of the path.
        if (Transform* found = c->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::is_child_of(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::sibling_index() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace wc
