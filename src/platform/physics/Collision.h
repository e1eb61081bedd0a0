#pragma once
// What a behaviour is told about a contact: the other side, where they touch and how fast.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace wc {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};  // points from the other collider towards this side
    float separation = 0;
};

struct Collision {
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // the body it moves with; none when it is static
    Vec3 relative_velocity{0};
    std::vector<ContactPoint> contacts;

    GameObject* game_object() const;  // the other collider's object
    Transform* transform() const;
};

// The first thing a ray or a swept sphere met.
struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;

    Rigidbody* rigidbody() const;
    GameObject* game_object() const;  // the collider's object
    Transform* transform() const;
};

}  // namespace wc
