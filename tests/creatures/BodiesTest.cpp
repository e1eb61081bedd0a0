// Animals are solid: pressed together, the animal and two predators keep their bodies apart (each
// body drawn round its spine, from the tail's root to the jaw), their capsules lying along them.
#include <algorithm>
#include <vector>

#include "CreatureScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace wc::test {
namespace {

struct Segment {
    Vec3 a, b;
    float radius;
};

// The drawn body's spine: the bones from the tail's root to the jaw, as the rigs place them, and how
// far the body's flank reaches round it.
struct Spine {
    const char* name;
    float tail, jaw, height;
};
const Spine kSpines[] = {
    {"Player", -0.55f, 0.9f, 0.65f}, {"Leopard0", -0.63f, 1.05f, 0.7f}, {"Leopard1", -0.63f, 1.05f, 0.7f}};
constexpr float kFlank = 0.1f;  // at the narrowest, the tail's root and the jaw

Segment spine_of(const GameObject& animal, const Spine& spine) {
    const Transform& t = animal.transform();
    Vec3 base = t.position() + kUp * spine.height;
    return {base + t.forward() * spine.tail, base + t.forward() * spine.jaw, kFlank};
}

// The capsule's core segment in the world.
Segment core_of(const CapsuleCollider& c) {
    const Transform& t = c.transform();
    Vec3 axis(0);
    axis[c.direction()] = 1;
    Vec3 centre = t.position() + t.rotation() * c.center();
    Vec3 along = t.rotation() * axis * std::max(0.0f, c.height() * 0.5f - c.radius());
    return {centre - along, centre + along, c.radius()};
}

// Nearest distance between two segments.
float segment_distance(const Segment& s, const Segment& t) {
    Vec3 d1 = s.b - s.a, d2 = t.b - t.a, r = s.a - t.a;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float u = 0, v = 0;
    if (a > 1e-8f && e > 1e-8f) {
        float b = glm::dot(d1, d2), c = glm::dot(d1, r), denom = a * e - b * b;
        u = denom > 1e-8f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
        v = (b * u + f) / e;
        if (v < 0) v = 0, u = std::clamp(-c / a, 0.0f, 1.0f);
        else if (v > 1) v = 1, u = std::clamp((b - c) / a, 0.0f, 1.0f);
    } else if (e > 1e-8f) {
        v = std::clamp(f / e, 0.0f, 1.0f);
    } else if (a > 1e-8f) {
        u = std::clamp(-glm::dot(d1, r) / a, 0.0f, 1.0f);
    }
    return glm::distance(s.a + d1 * u, t.a + d2 * v);
}

class Bodies : public CreatureScene {};

TEST_F(Bodies, TheAnimalAndTwoPredatorsPressedTogetherKeepTheirCapsulesApart) {
    load("pressed.json");
    frames(2);
    const char* names[] = {"Player", "Leopard0", "Leopard1"};
    // The largest capsule of each (the one along the body).
    std::vector<CapsuleCollider*> bodies;
    for (const char* name : names) {
        CapsuleCollider* longest = nullptr;
        for (CapsuleCollider* c : object(name).get_components<CapsuleCollider>())
            if (!longest || c->height() > longest->height()) longest = c;
        ASSERT_NE(longest, nullptr) << name;
        bodies.push_back(longest);
    }
    // Every body pushed towards the others for two seconds, as a fight presses them.
    for (int frame = 0; frame < 120; ++frame) {
        Vec3 middle(0);
        for (CapsuleCollider* c : bodies) middle += c->transform().position() / 3.0f;
        for (CapsuleCollider* c : bodies) {
            Rigidbody* body = c->attached_rigidbody();
            ASSERT_NE(body, nullptr);
            Vec3 in = middle - c->transform().position();
            in.y = 0;
            if (glm::length(in) > 1e-3f) body->set_velocity(glm::normalize(in) * 3.0f + Vec3(0, body->velocity().y, 0));
        }
        frames(1);
    }
    frames(10);
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t j = i + 1; j < bodies.size(); ++j) {
            Segment a = core_of(*bodies[i]), b = core_of(*bodies[j]);
            EXPECT_GT(segment_distance(a, b), (a.radius + b.radius) * 0.9f)
                << names[i] << "'s and " << names[j] << "'s capsules overlap";
            Segment p = spine_of(object(names[i]), kSpines[i]), q = spine_of(object(names[j]), kSpines[j]);
            EXPECT_GT(segment_distance(p, q), p.radius + q.radius)
                << names[i] << "'s and " << names[j] << "'s bodies pass into each other";
        }
}

}  // namespace
}  // namespace wc::test
