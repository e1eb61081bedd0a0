#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace wc {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return *owner_; }

    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_position(Vec3 p) {
        local_position_ = p;
        moved();
    }
    void set_local_rotation(Quat r) {
        local_rotation_ = glm::normalize(r);
        moved();
    }
    void set_local_scale(Vec3 s) {
        local_scale_ = s;
        moved();
    }
    Vec3 local_euler_angles() const { return to_euler_degrees(local_rotation_); }
    void set_local_euler_angles(Vec3 degrees) {
        local_rotation_ = euler_degrees(degrees);
        moved();
    }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    void set_position(Vec3 p);
    void set_rotation(Quat r);
    void set_position_and_rotation(Vec3 p, Quat r) {
        set_position(p);
        set_rotation(r);
    }
    Vec3 euler_angles() const { return to_euler_degrees(rotation()); }
    void set_euler_angles(Vec3 degrees) { set_rotation(euler_degrees(degrees)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    void set_forward(Vec3 f) { set_rotation(look_rotation(f)); }

    Mat4 local_to_world() const;
    Mat4 world_to_local() const { return glm::inverse(local_to_world()); }
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
    Vec3 inverse_transform_direction(Vec3 world) const { return glm::inverse(rotation()) * world; }

    void translate(Vec3 offset, Space space = Space::Self);
    void rotate(Vec3 euler_degrees, Space space = Space::Self);
    void look_at(Vec3 target, Vec3 up = kUp);

    Transform* parent() const { return parent_; }
    // keep_world: the object stays where it is in the world (its local values change).
    void set_parent(Transform* parent, bool keep_world = true);
    Transform* root();
    size_t child_count() const { return children_.size(); }
    Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // Child by name, or a path of names below this one ("Canvas/Bar"); none when absent.
    Transform* find(const std::string& path) const;
    bool is_child_of(const Transform& other) const;
    int sibling_index() const;

private:
    friend class GameObject;
    // This object and everything under it moved: their world pose is worked out again when asked.
    void moved();
    void refresh_world() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 local_position_{0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1};
    // The world pose as position() and rotation() give it, kept until something above moves. A
    // stale object has only stale objects below it (an object is refreshed after its parent).
    mutable Vec3 world_position_{0};
    mutable Quat world_rotation_{1, 0, 0, 0};
    mutable bool world_stale_ = true;
    // Set when a child works out its world pose, cleared when a move makes them all stale again:
    // while it is clear no child holds a fresh pose, so a move need not visit them.
    mutable bool fresh_child_ = false;
};

}  // namespace wc
