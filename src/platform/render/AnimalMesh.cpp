#include "platform/render/AnimalMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <queue>
#include <unordered_map>

#include "platform/render/MeshData.h"

namespace wc {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRestLegLength = 0.47f;  // the shared hierarchy's legs: hip to paw
constexpr float kHipDrop = 0.08f;        // hips and shoulders below the body's origin
constexpr float kBodyRadius = 0.16f;     // the coat's texture wraps a body this thick once

// A rounded cone from a (radius ra) to b (radius rb); a == b makes a sphere. `squash` scales the
// space around a before measuring, flattening the part along an axis (ears, paws).
struct Part {
    Vec3 a, b;
    float ra, rb;
    Bone bone;
    float blend = 0.05f;  // how softly it melts into what came before
    Vec3 squash{1};
    bool dark = false;  // the nose

    float distance(Vec3 p) const {
        Vec3 q = a + (p - a) * squash;
        float s = std::max({squash.x, squash.y, squash.z});
        Vec3 ab = b - a, aq = q - a;
        float length2 = glm::dot(ab, ab);
        float t = length2 > 1e-12f ? clamp01(glm::dot(aq, ab) / length2) : 0.0f;
        return (glm::length(aq - ab * t) - (ra + (rb - ra) * t)) / s;
    }
};

float smooth_min(float a, float b, float k) {
    float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

// A shape that keeps its own surface: eyes and their glints, antlers, tusks.
struct Solid {
    enum Shape { Sphere, Capsule, Cone } shape;
    Mat4 transform;  // of the unit shape: a sphere one across, a capsule one across and two tall, a cone
    Vec4 color;
    Bone bone = Bone::Head;
    bool coated = false;  // wears the coat where it sits, or none
    bool detail = false;  // left out of the far mesh
};

struct Blueprint {
    std::vector<Part> parts;
    std::vector<Solid> solids;
    std::vector<Vec3> spine;  // tail tip to nose, through the middle of the body
};

Blueprint blueprint(const AnimalBody& body, const AnimalSkeleton& skeleton) {
    Blueprint out;
    auto at = [&](Bone bone, Vec3 offset) { return skeleton.rest_position(bone) + offset; };
    auto add = [&](Bone bone, Vec3 a, Vec3 b, float ra, float rb, float blend = 0.05f) {
        out.parts.push_back({a, b, ra, rb, bone, blend});
        return &out.parts.back();
    };
    const float g = body.girth, h = body.head, L = skeleton.leg_length(), lt = body.leg_thickness;

    // Torso from rump to chest, with a rounder rump and shoulders; the hump raises the withers.
    add(Bone::Body, at(Bone::Body, {0, 0.0f, -0.28f}), at(Bone::Body, {0, 0.02f, 0.22f}), 0.125f * g, 0.14f * g, 0.08f);
    add(Bone::Body, at(Bone::Body, {0, 0.01f, -0.29f}), at(Bone::Body, {0, 0.01f, -0.29f}), 0.135f * g, 0.135f * g, 0.08f);
    add(Bone::Spine, at(Bone::Spine, {0, -0.02f, -0.03f}), at(Bone::Spine, {0, -0.02f + 0.06f * body.hump, -0.05f}),
        0.145f * g, (0.145f - 0.02f * body.hump) * g, 0.08f);

    // Neck up to the back of the head.
    add(Bone::Neck, at(Bone::Spine, {0, 0.03f, 0.03f}), at(Bone::Head, {0, -0.01f * h, -0.03f * h}), 0.09f * body.neck * g,
        0.065f * body.neck, 0.07f);

    // Head: cranium, cheeks, a muzzle as long as the snout, a nose at its tip, and the jaw below.
    Vec3 head = skeleton.rest_position(Bone::Head);
    add(Bone::Head, head + Vec3(0, 0.025f, 0.03f) * h, head + Vec3(0, 0.025f, 0.03f) * h, 0.095f * h, 0.095f * h, 0.04f);
    for (float side : {-1.0f, 1.0f})
        add(Bone::Head, head + Vec3(side * 0.045f, -0.015f, 0.065f) * h, head + Vec3(side * 0.045f, -0.015f, 0.065f) * h,
            0.058f * h, 0.058f * h, 0.04f);
    float snout = 0.03f + 0.07f * body.snout;
    Vec3 muzzle_tip = head + Vec3(0, -0.03f, 0.085f + snout) * h;
    add(Bone::Head, head + Vec3(0, -0.01f, 0.08f) * h, muzzle_tip, 0.05f * h, 0.036f * h, 0.04f);
    Part* nose = add(Bone::Head, muzzle_tip + Vec3(0, 0.012f, 0.02f) * h, muzzle_tip + Vec3(0, 0.012f, 0.02f) * h,
                     0.016f * h, 0.016f * h, 0.01f);
    nose->dark = true;
    Vec3 jaw = skeleton.rest_position(Bone::Jaw);
    add(Bone::Jaw, jaw + Vec3(0, 0.005f, -0.02f) * h, jaw + Vec3(0, 0.0f, 0.01f + snout * 0.85f) * h, 0.035f * h, 0.024f * h,
        0.03f);

    // Ears: flattened cones leaning out with a pale inside, too thin for the grid to keep their tips;
    // round ears get a rounded base melted into the head instead.
    if (body.ears > 0)
        for (float side : {-1.0f, 1.0f}) {
            Vec3 base = head + Vec3(side * 0.05f, 0.07f, 0.01f) * h;
            float height = 0.1f * body.ears * h * (1 - 0.35f * body.ear_round), width = 0.075f * body.ear_width * h;
            Mat4 ear = glm::translate(Mat4(1), base) * glm::mat4_cast(euler_degrees({-12, side * 28, side * -20})) *
                       glm::translate(Mat4(1), Vec3(0, height * 0.5f, 0));
            out.solids.push_back(
                {Solid::Cone, glm::scale(ear, Vec3(width, height, width * 0.35f)), Vec4(1), Bone::Head, true});
            out.solids.push_back({Solid::Cone,
                                  glm::scale(glm::translate(ear, Vec3(0, -height * 0.06f, width * 0.07f)),
                                             Vec3(width * 0.7f, height * 0.82f, width * 0.22f)),
                                  Vec4(0.93f, 0.7f, 0.68f, 1)});
            out.solids.back().detail = true;
            if (body.ear_round > 0)
                add(Bone::Head, base + Vec3(0, 0.02f, 0) * h, base + Vec3(side * 0.01f, 0.02f + height * 0.5f, 0),
                    width * 0.45f, width * 0.45f * body.ear_round, 0.02f)
                    ->squash = Vec3(1, 1, 2.0f);
        }

    // Legs: a thigh into the body, a tapering shin and a flattened paw; the hind legs bend at the hock.
    for (Bone leg : {Bone::FrontLeftLeg, Bone::FrontRightLeg, Bone::BackLeftLeg, Bone::BackRightLeg}) {
        bool hind = leg == Bone::BackLeftLeg || leg == Bone::BackRightLeg;
        Vec3 hip = skeleton.rest_position(leg);
        Vec3 paw = hip + Vec3(0, -L + 0.032f * lt, 0.015f);
        if (hind) {
            Vec3 hock = hip + Vec3(0, -0.62f * L, -0.06f);
            add(leg, hip + Vec3(0, 0.03f, 0.01f), hock, 0.085f * lt * g, 0.042f * lt, 0.07f);
            add(leg, hock, paw - Vec3(0, 0, 0.01f), 0.042f * lt, 0.036f * lt, 0.03f);
        } else {
            Vec3 elbow = hip + Vec3(0, -0.45f * L, 0.0f);
            add(leg, hip + Vec3(0, 0.03f, 0), elbow, 0.07f * lt * g, 0.045f * lt, 0.07f);
            add(leg, elbow, paw - Vec3(0, 0, 0.01f), 0.045f * lt, 0.036f * lt, 0.03f);
        }
        Part* foot = add(leg, paw, paw + Vec3(0, 0, 0.02f), 0.042f * lt, 0.042f * lt, 0.03f);
        foot->squash = Vec3(1, 1.5f, 1);
    }

    // Tail: out from the rump, dipping and curling up; thicker tails swell in the middle (a brush).
    Vec3 rump = at(Bone::Body, {0, 0.0f, -0.3f});
    out.spine.push_back(rump + Vec3(0, 0, -0.14f));
    if (body.tail_length > 0) {
        float tl = body.tail_length, tt = body.tail_thickness;
        Vec3 p0 = skeleton.rest_position(Bone::Tail) + Vec3(0, -0.01f, 0.04f);
        Vec3 p1 = p0 + Vec3(0, -0.07f, -0.14f) * tl;
        Vec3 p2 = p1 + Vec3(0, -0.05f, -0.16f) * tl;
        Vec3 p3 = p2 + Vec3(0, 0.04f, -0.14f) * tl;
        float brush = std::max(0.0f, tt - 1.2f) * 0.02f;
        add(Bone::Tail, p0, p1, 0.034f * tt, 0.034f * tt + brush, 0.04f);
        add(Bone::Tail, p1, p2, 0.034f * tt + brush, 0.03f * tt + brush, 0.03f);
        add(Bone::Tail, p2, p3, 0.03f * tt + brush, 0.02f * tt, 0.03f);
        out.spine = {p3, p2, p1, p0};
    }
    out.spine.insert(out.spine.end(), {rump, at(Bone::Body, {0, 0.02f, 0.22f}), at(Bone::Spine, {0, 0.03f, 0.03f}),
                                       head + Vec3(0, 0, 0.03f) * h, muzzle_tip + Vec3(0, 0, 0.02f) * h});

    // Eyes: glossy dark domes with a glint, set into the face above the cheeks.
    auto sphere = [&](Vec3 centre, float diameter, Vec4 color) {
        out.solids.push_back({Solid::Sphere, glm::scale(glm::translate(Mat4(1), centre), Vec3(diameter)), color});
    };
    for (float side : {-1.0f, 1.0f}) {
        Vec3 eye = head + Vec3(side * 0.045f, 0.035f, 0.096f) * h;
        sphere(eye, 0.05f * h, Vec4(0.06f, 0.05f, 0.04f, 1));
        sphere(eye + Vec3(side * 0.006f, 0.011f, 0.019f) * h, 0.012f * h, Vec4(1.0f, 1.0f, 0.97f, 1));
        out.solids.back().detail = true;
    }
    auto stick = [&](Vec3 from, Vec3 to, float diameter, Vec4 color, Bone bone = Bone::Head) {
        Vec3 axis = to - from;
        Quat turn(kUp, axis / glm::length(axis));
        Mat4 m = glm::translate(Mat4(1), (from + to) * 0.5f) * glm::mat4_cast(turn) *
                 glm::scale(Mat4(1), Vec3(diameter, glm::length(axis) * 0.5f, diameter));
        out.solids.push_back({Solid::Capsule, m, color, bone});
    };
    if (body.antlers) {
        const Vec4 horn{0.78f, 0.7f, 0.56f, 1};
        for (float side : {-1.0f, 1.0f}) {
            Vec3 base = head + Vec3(side * 0.035f, 0.1f, 0.0f) * h;
            Vec3 mid = base + Vec3(side * 0.06f, 0.13f, -0.04f) * h;
            Vec3 top = mid + Vec3(side * 0.03f, 0.12f, -0.05f) * h;
            stick(base, mid, 0.022f * h, horn);
            stick(mid, top, 0.018f * h, horn);
            stick(mid, mid + Vec3(side * 0.01f, 0.07f, 0.06f) * h, 0.016f * h, horn);
            stick(base + (mid - base) * 0.4f, base + Vec3(side * 0.02f, 0.07f, 0.08f) * h, 0.016f * h, horn);
        }
    }
    if (body.tusks) {
        const Vec4 ivory{0.95f, 0.92f, 0.82f, 1};
        for (float side : {-1.0f, 1.0f}) {
            Vec3 root = jaw + Vec3(side * 0.03f, 0.0f, 0.01f + snout * 0.7f) * h;
            stick(root, root + Vec3(side * 0.025f, 0.07f, 0.02f) * h, 0.018f * h, ivory, Bone::Jaw);
        }
    }
    return out;
}

float field(const std::vector<Part>& parts, Vec3 p) {
    float d = 1e9f;
    for (const Part& part : parts) {
        // A part further away than the blend leaves the field as it is; most parts are, most places.
        if (part.squash == Vec3(1) && glm::distance(p, (part.a + part.b) * 0.5f) -
                                              (glm::distance(part.a, part.b) * 0.5f + std::max(part.ra, part.rb)) >=
                                          d + part.blend)
            continue;
        d = smooth_min(d, part.distance(p), part.blend);
    }
    return d;
}

// A line through the middle of the body from the tail's tip to the nose. The coat is mapped round
// it: u is the distance along it, v the angle round it with the top at 0.5 and the seam below.
class Spine {
public:
    explicit Spine(std::vector<Vec3> points) : points_(std::move(points)) {
        along_.push_back(0);
        for (size_t i = 1; i < points_.size(); ++i)
            along_.push_back(along_.back() + glm::distance(points_[i - 1], points_[i]));
    }

    Vec2 uv(Vec3 p) const {
        float best = 1e9f, u = 0, v = 0.5f;
        for (size_t i = 0; i + 1 < points_.size(); ++i) {
            Vec3 a = points_[i], ab = points_[i + 1] - a;
            float length = glm::length(ab);
            Vec3 t = ab / length;
            float s = glm::clamp(glm::dot(p - a, t), 0.0f, length);
            Vec3 d = p - (a + t * s);
            if (glm::length(d) >= best) continue;
            best = glm::length(d);
            Vec3 up = normalized(kUp - t * glm::dot(kUp, t)), side = glm::cross(up, t);
            u = kCoatStart + (along_[i] + s) / along_.back() * (kCoatEnd - kCoatStart);
            v = std::atan2(glm::dot(d, side), glm::dot(d, up)) / (2 * kPi) + 0.5f;
        }
        return {u, v};
    }
    float length() const { return along_.back(); }

private:
    std::vector<Vec3> points_;
    std::vector<float> along_;
};

bool is_leg(Bone bone) {
    return bone == Bone::FrontLeftLeg || bone == Bone::FrontRightLeg || bone == Bone::BackLeftLeg ||
           bone == Bone::BackRightLeg;
}

// Round the spine; legs take the coat of the flank beside their hip, running on downwards, so they
// wear the flank's pattern rather than the belly's.
Vec2 coat_uv(const Spine& spine, const AnimalSkeleton& skeleton, const AnimalBody& body, Vec3 p, const SkinnedVertex& v) {
    Vec2 uv = spine.uv(p);
    float leg_weight = 0, heaviest = 0;
    Bone leg = Bone::Body;
    for (int i = 0; i < 4; ++i) {
        Bone bone = Bone(int(v.bones[i]));
        if (!is_leg(bone)) continue;
        leg_weight += v.weights[i];
        if (v.weights[i] > heaviest) heaviest = v.weights[i], leg = bone;
    }
    if (leg_weight < 0.01f) return uv;
    Vec3 hip = skeleton.rest_position(leg);
    float out = hip.x < 0 ? -1.0f : 1.0f;
    Vec2 flank = spine.uv(hip + Vec3(out * 0.13f * body.girth, 0, 0));
    float per_unit = (kCoatEnd - kCoatStart) / spine.length();
    float down = glm::clamp(hip.y - p.y, 0.0f, skeleton.leg_length());
    // Down the leg runs on along the flank towards the middle; round it, the distance from the front
    // of the leg (the same either way round, so there is no seam), a little squeezed so the leg's back
    // stays below the line down the animal's back.
    float inwards = hip.z > 0 ? -1.0f : 1.0f;
    float round = std::abs(std::atan2(p.x - hip.x, p.z - hip.z)) * 0.045f * body.leg_thickness;
    Vec2 on_leg(flank.x + inwards * down * per_unit, flank.y - out * 0.7f * round / (2 * kPi * kBodyRadius));
    return glm::mix(uv, on_leg, glm::smoothstep(0.35f, 0.85f, leg_weight));
}

// Weights from how near the point lies to each bone's parts: the four nearest bones, normalised.
void skin_weights(const std::vector<Part>& parts, Vec3 p, SkinnedVertex& v) {
    std::array<float, kBoneCount> weight{};
    for (const Part& part : parts) {
        float d = std::max(part.distance(p), 0.0f) + 0.01f;
        weight[size_t(part.bone)] += 1.0f / (d * d * d);
    }
    std::array<int, kBoneCount> order;
    for (int i = 0; i < kBoneCount; ++i) order[size_t(i)] = i;
    std::partial_sort(order.begin(), order.begin() + 4, order.end(),
                      [&](int a, int b) { return weight[size_t(a)] > weight[size_t(b)]; });
    float total = 0;
    for (int i = 0; i < 4; ++i) total += weight[size_t(order[size_t(i)])];
    for (int i = 0; i < 4; ++i) {
        v.bones[i] = float(order[size_t(i)]);
        v.weights[i] = weight[size_t(order[size_t(i)])] / total;
    }
}

// Surface nets: one vertex in each grid cell the surface crosses (the mean of its edge crossings),
// one quad across each grid edge the surface crosses.
SkinnedMeshData polygonise(const std::vector<Part>& parts, Vec3 lo, Vec3 hi, float cell) {
    const int nx = int(std::ceil((hi.x - lo.x) / cell)) + 1, ny = int(std::ceil((hi.y - lo.y) / cell)) + 1,
              nz = int(std::ceil((hi.z - lo.z) / cell)) + 1;
    auto point = [&](int x, int y, int z) { return lo + Vec3(float(x), float(y), float(z)) * cell; };
    auto index = [&](int x, int y, int z) { return (size_t(z) * size_t(ny) + size_t(y)) * size_t(nx) + size_t(x); };
    std::vector<float> value(size_t(nx) * size_t(ny) * size_t(nz));
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) value[index(x, y, z)] = field(parts, point(x, y, z));

    SkinnedMeshData mesh;
    std::vector<int32_t> cell_vertex(value.size(), -1);
    static const int kCorner[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                      {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    static const int kEdge[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                     {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int z = 0; z + 1 < nz; ++z)
        for (int y = 0; y + 1 < ny; ++y)
            for (int x = 0; x + 1 < nx; ++x) {
                float f[8];
                int inside = 0;
                for (int c = 0; c < 8; ++c) {
                    f[c] = value[index(x + kCorner[c][0], y + kCorner[c][1], z + kCorner[c][2])];
                    inside += f[c] < 0;
                }
                if (inside == 0 || inside == 8) continue;
                Vec3 sum{0};
                int crossings = 0;
                for (const auto& e : kEdge) {
                    float a = f[e[0]], b = f[e[1]];
                    if ((a < 0) == (b < 0)) continue;
                    float t = a / (a - b);
                    Vec3 pa{float(kCorner[e[0]][0]), float(kCorner[e[0]][1]), float(kCorner[e[0]][2])};
                    Vec3 pb{float(kCorner[e[1]][0]), float(kCorner[e[1]][1]), float(kCorner[e[1]][2])};
                    sum += pa + (pb - pa) * t;
                    ++crossings;
                }
                SkinnedVertex v;
                v.position = point(x, y, z) + sum / float(crossings) * cell;
                cell_vertex[index(x, y, z)] = int32_t(mesh.vertices.size());
                mesh.vertices.push_back(v);
            }

    // Winding is put right afterwards, from the normals.
    auto add_quad = [&](int32_t a, int32_t b, int32_t c, int32_t d) {
        if (a < 0 || b < 0 || c < 0 || d < 0) return;
        const Vec3 &pa = mesh.vertices[size_t(a)].position, &pb = mesh.vertices[size_t(b)].position,
                   &pc = mesh.vertices[size_t(c)].position, &pd = mesh.vertices[size_t(d)].position;
        // Split along the shorter diagonal, which keeps the triangles fuller.
        if (glm::distance(pa, pc) <= glm::distance(pb, pd))
            mesh.indices.insert(mesh.indices.end(),
                                {uint32_t(a), uint32_t(b), uint32_t(c), uint32_t(a), uint32_t(c), uint32_t(d)});
        else
            mesh.indices.insert(mesh.indices.end(),
                                {uint32_t(a), uint32_t(b), uint32_t(d), uint32_t(b), uint32_t(c), uint32_t(d)});
    };
    auto cv = [&](int x, int y, int z) { return cell_vertex[index(x, y, z)]; };
    for (int z = 1; z + 1 < nz; ++z)
        for (int y = 1; y + 1 < ny; ++y)
            for (int x = 1; x + 1 < nx; ++x) {
                bool here = value[index(x, y, z)] < 0;
                if (here != (value[index(x + 1, y, z)] < 0))
                    add_quad(cv(x, y - 1, z - 1), cv(x, y, z - 1), cv(x, y, z), cv(x, y - 1, z));
                if (here != (value[index(x, y + 1, z)] < 0))
                    add_quad(cv(x - 1, y, z - 1), cv(x - 1, y, z), cv(x, y, z), cv(x, y, z - 1));
                if (here != (value[index(x, y, z + 1)] < 0))
                    add_quad(cv(x - 1, y - 1, z), cv(x, y - 1, z), cv(x, y, z), cv(x - 1, y, z));
            }
    return mesh;
}

// Error quadric of a vertex: the sum of squared distances to the planes of the faces it stood on.
struct Quadric {
    double q[10] = {};  // upper triangle of the symmetric 4x4 matrix
    void add_plane(Vec3 n, float d) {
        double a = n.x, b = n.y, c = n.z, e = d;
        double v[10] = {a * a, a * b, a * c, a * e, b * b, b * c, b * e, c * c, c * e, e * e};
        for (int i = 0; i < 10; ++i) q[i] += v[i];
    }
    void add(const Quadric& o) {
        for (int i = 0; i < 10; ++i) q[i] += o.q[i];
    }
    double error(Vec3 p) const {
        double x = p.x, y = p.y, z = p.z;
        return q[0] * x * x + 2 * q[1] * x * y + 2 * q[2] * x * z + 2 * q[3] * x + q[4] * y * y + 2 * q[5] * y * z +
               2 * q[6] * y + q[7] * z * z + 2 * q[8] * z + q[9];
    }
};

// Collapses the edges that change the shape least (by the quadric error, keeping one end's point)
// until `target` triangles are left. A collapse that would fold a triangle over or pinch the surface
// (the ends sharing other than their two neighbours) is not made, so the mesh stays closed.
void simplify(std::vector<Vec3>& points, std::vector<uint32_t>& indices, size_t target) {
    const size_t face_count = indices.size() / 3;
    std::vector<Quadric> quadric(points.size());
    std::vector<std::vector<uint32_t>> faces_of(points.size());
    std::vector<bool> face_alive(face_count, true);
    auto corner = [&](size_t f, int k) -> uint32_t& { return indices[f * 3 + size_t(k)]; };
    for (size_t f = 0; f < face_count; ++f) {
        Vec3 a = points[corner(f, 0)], b = points[corner(f, 1)], c = points[corner(f, 2)];
        Vec3 n = glm::cross(b - a, c - a);
        float area = glm::length(n);
        if (area < 1e-12f) continue;
        n /= area;
        Quadric plane;
        plane.add_plane(n, -glm::dot(n, a));
        for (int k = 0; k < 3; ++k) {
            quadric[corner(f, k)].add(plane);
            faces_of[corner(f, k)].push_back(uint32_t(f));
        }
    }
    std::vector<uint32_t> version(points.size(), 0);
    struct Candidate {
        double cost;
        uint32_t keep, drop, keep_version, drop_version;
        bool operator>(const Candidate& o) const { return cost > o.cost; }
    };
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> queue;
    auto neighbours = [&](uint32_t v) {
        std::vector<uint32_t> out;
        for (uint32_t f : faces_of[v])
            for (int k = 0; k < 3; ++k)
                if (corner(f, k) != v) out.push_back(corner(f, k));
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    auto consider = [&](uint32_t a, uint32_t b) {
        Quadric sum = quadric[a];
        sum.add(quadric[b]);
        double keep_a = sum.error(points[a]), keep_b = sum.error(points[b]);
        if (keep_a <= keep_b) queue.push({keep_a, a, b, version[a], version[b]});
        else queue.push({keep_b, b, a, version[b], version[a]});
    };
    for (uint32_t v = 0; v < points.size(); ++v)
        for (uint32_t n : neighbours(v))
            if (v < n) consider(v, n);

    size_t alive = face_count;
    while (alive > target && !queue.empty()) {
        Candidate c = queue.top();
        queue.pop();
        if (version[c.keep] != c.keep_version || version[c.drop] != c.drop_version) continue;
        std::vector<uint32_t> around_keep = neighbours(c.keep), around_drop = neighbours(c.drop), shared;
        std::set_intersection(around_keep.begin(), around_keep.end(), around_drop.begin(), around_drop.end(),
                              std::back_inserter(shared));
        if (shared.size() != 2) continue;
        // The drop's other faces move to the keep's point: none may turn over.
        bool folds = false;
        for (uint32_t f : faces_of[c.drop]) {
            Vec3 p[3];
            bool collapsing = false;
            for (int k = 0; k < 3; ++k) {
                collapsing |= corner(f, k) == c.keep;
                p[k] = points[corner(f, k)];
            }
            if (collapsing) continue;
            Vec3 before = glm::cross(p[1] - p[0], p[2] - p[0]);
            for (int k = 0; k < 3; ++k)
                if (corner(f, k) == c.drop) p[k] = points[c.keep];
            Vec3 after = glm::cross(p[1] - p[0], p[2] - p[0]);
            if (glm::dot(before, after) <= 0.3f * glm::length(before) * glm::length(after)) folds = true;
        }
        if (folds) continue;
        const std::vector<uint32_t> moving = faces_of[c.drop];
        for (uint32_t f : moving) {
            bool collapsing = false;
            for (int k = 0; k < 3; ++k) collapsing |= corner(f, k) == c.keep;
            if (collapsing) {
                face_alive[f] = false;
                --alive;
                for (int k = 0; k < 3; ++k) std::erase(faces_of[corner(f, k)], f);
                continue;
            }
            for (int k = 0; k < 3; ++k)
                if (corner(f, k) == c.drop) corner(f, k) = c.keep;
            faces_of[c.keep].push_back(f);
        }
        faces_of[c.drop].clear();
        quadric[c.keep].add(quadric[c.drop]);
        ++version[c.keep];
        ++version[c.drop];
        for (uint32_t n : neighbours(c.keep)) consider(c.keep, n);
    }

    std::vector<int64_t> renumber(points.size(), -1);
    std::vector<Vec3> kept_points;
    std::vector<uint32_t> kept;
    for (size_t f = 0; f < face_count; ++f) {
        if (!face_alive[f]) continue;
        for (int k = 0; k < 3; ++k) {
            uint32_t v = corner(f, k);
            if (renumber[v] < 0) {
                renumber[v] = int64_t(kept_points.size());
                kept_points.push_back(points[v]);
            }
            kept.push_back(uint32_t(renumber[v]));
        }
    }
    points = std::move(kept_points);
    indices = std::move(kept);
}

// Winds every triangle counter-clockwise seen from outside, the side its vertex normals face.
void face_outwards(SkinnedMeshData& mesh) {
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const SkinnedVertex &a = mesh.vertices[mesh.indices[t]], &b = mesh.vertices[mesh.indices[t + 1]],
                            &c = mesh.vertices[mesh.indices[t + 2]];
        Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(facing, a.normal + b.normal + c.normal) < 0) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    }
}

// A triangle whose corners straddle the seam under the belly gets copies of its low-v corners one
// turn further round, so the repeating coat runs on across the seam instead of back through it.
void mend_seam(SkinnedMeshData& mesh) {
    std::unordered_map<uint32_t, uint32_t> wrapped;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        float lo = 1, hi = 0;
        for (size_t k = 0; k < 3; ++k) {
            float v = mesh.vertices[mesh.indices[t + k]].uv.y;
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
        if (hi - lo < 0.5f) continue;
        for (size_t k = 0; k < 3; ++k) {
            uint32_t& i = mesh.indices[t + k];
            if (mesh.vertices[i].uv.y >= 0.5f) continue;
            auto [it, added] = wrapped.try_emplace(i, uint32_t(mesh.vertices.size()));
            if (added) {
                SkinnedVertex copy = mesh.vertices[i];
                copy.uv.y += 1;
                mesh.vertices.push_back(copy);
            }
            i = it->second;
        }
    }
}

}  // namespace

AnimalSkeleton::AnimalSkeleton(const AnimalBody& body) : leg_length_(kRestLegLength * body.leg_length) {
    for (int i = 0; i < kBoneCount; ++i) offsets_[size_t(i)] = Pose::info(Bone(i)).offset;
    offsets_[size_t(Bone::Body)].y = kHipDrop + leg_length_;
    for (int i = 0; i < kBoneCount; ++i) {  // parents come first
        Bone parent = Pose::info(Bone(i)).parent;
        rest_[size_t(i)] = offsets_[size_t(i)] + (i == 0 ? Vec3(0) : rest_[size_t(parent)]);
    }
}

std::array<Mat4, kBoneCount> AnimalSkeleton::skin_matrices(const Pose& pose, const Mat4& root) const {
    std::array<Mat4, kBoneCount> world, skin;
    // Clips lift and drop the body for the shared bones' height; a body on shorter legs moves less.
    const float lift = offsets_[0].y / Pose::info(Bone::Body).offset.y;
    for (int i = 0; i < kBoneCount; ++i) {
        Vec3 offset = offsets_[size_t(i)] + (i == 0 ? pose.body_offset * lift : Vec3(0));
        Mat4 local = glm::translate(Mat4(1), offset) * glm::mat4_cast(pose.rotation[size_t(i)]);
        world[size_t(i)] = (i == 0 ? root : world[size_t(Pose::info(Bone(i)).parent)]) * local;
        skin[size_t(i)] = glm::translate(world[size_t(i)], -rest_[size_t(i)]);
    }
    return skin;
}

std::vector<SkinnedMeshData> build_animal_meshes(const AnimalBody& body, const std::vector<size_t>& triangle_targets,
                                                 float cell) {
    AnimalSkeleton skeleton(body);
    Blueprint plan = blueprint(body, skeleton);
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Part& part : plan.parts) {
        float r = std::max(part.ra, part.rb);
        lo = glm::min(lo, glm::min(part.a, part.b) - Vec3(r));
        hi = glm::max(hi, glm::max(part.a, part.b) + Vec3(r));
    }
    lo -= Vec3(2 * cell);
    hi += Vec3(2 * cell);
    SkinnedMeshData surface = polygonise(plan.parts, lo, hi, cell);
    std::vector<Vec3> points;
    for (const SkinnedVertex& v : surface.vertices) points.push_back(v.position);
    const Spine spine(plan.spine);
    const MeshData shapes[] = {make_sphere(6, 10), make_capsule(3, 8), make_cone(10)};
    const MeshData coarse_shapes[] = {make_sphere(3, 6), make_capsule(1, 5), make_cone(6)};

    std::vector<SkinnedMeshData> out;
    for (size_t target : triangle_targets) {  // each from the one before, so the finest comes first
        simplify(points, surface.indices, target);
        SkinnedMeshData mesh;
        mesh.indices = surface.indices;
        mesh.vertices.assign(points.size(), SkinnedVertex{});
        const float e = cell * 0.5f;
        for (size_t i = 0; i < points.size(); ++i) {
            SkinnedVertex& v = mesh.vertices[i];
            Vec3 p = v.position = points[i];
            Vec3 gradient(field(plan.parts, p + Vec3(e, 0, 0)) - field(plan.parts, p - Vec3(e, 0, 0)),
                          field(plan.parts, p + Vec3(0, e, 0)) - field(plan.parts, p - Vec3(0, e, 0)),
                          field(plan.parts, p + Vec3(0, 0, e)) - field(plan.parts, p - Vec3(0, 0, e)));
            v.normal = normalized(gradient);
            skin_weights(plan.parts, p, v);
            v.uv = coat_uv(spine, skeleton, body, p, v);
            for (const Part& part : plan.parts)
                if (part.dark) {
                    float t = glm::smoothstep(0.0f, 0.006f, part.distance(p));
                    v.color = glm::mix(Vec4(0.12f, 0.08f, 0.08f, 1), Vec4(1), t);
                }
        }
        face_outwards(mesh);
        mend_seam(mesh);
        mesh.surface_triangles = mesh.triangle_count();
        const bool far = !out.empty();
        for (const Solid& solid : plan.solids) {
            if (far && solid.detail) continue;
            const MeshData& shape = far ? coarse_shapes[solid.shape] : shapes[solid.shape];
            uint32_t first = uint32_t(mesh.vertices.size());
            glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(solid.transform)));
            for (const Vertex& sv : shape.vertices) {
                SkinnedVertex v;
                v.position = Vec3(solid.transform * Vec4(sv.position, 1));
                v.normal = normalized(normal_matrix * sv.normal);
                v.uv = solid.coated ? spine.uv(v.position) : Vec2(kUncoatedU, 0.5f);
                v.color = solid.color;
                v.bones = Vec4(float(solid.bone), 0, 0, 0);
                mesh.vertices.push_back(v);
            }
            for (uint32_t i : shape.indices) mesh.indices.push_back(first + i);
        }
        out.push_back(std::move(mesh));
    }
    return out;
}

SkinnedMeshData build_animal_mesh(const AnimalBody& body, size_t target_triangles, float cell) {
    return std::move(build_animal_meshes(body, {target_triangles}, cell).front());
}

}  // namespace wc
