/*
 * Builds small world models, a ring of distant hills and two repeating texture images out of
 * arithmetic. The variation starts in an integer hash of grid points, which value noise blends
 * smoothly and fractal noise stacks in layers. The hash and noise keep no state, so equal inputs
 * give equal values and the builders may run in any order. A typical model takes primitives about
 * one unit in size around the origin, bends them with noise in that space, then appends them to
 * one mesh with a matrix and a tint. Vertex colours are worked out from position and normal, so
 * steps that read a normal depend on when the normals were last remade.
 */
#include "platform/render/WorldMeshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace wc {

namespace {

constexpr float kPi = 3.14159265358979f;

// Shifts and odd multipliers can both be undone, so two different inputs never give the same
// output. Zero stays zero.
uint32_t mix_bits(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// The casts to unsigned let negative coordinates wrap around in a defined way. The low 24 bits fit
// a float exactly, so the result runs from 0 to 1, both included.
float lattice(int x, int y, int z) {
    uint32_t h = mix_bits(uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ uint32_t(z) * 0xcb1ab31fu);
    return float(h & 0xffffffu) / float(0xffffff);
}

// In C++ the remainder keeps the sign of i, hence the second step: -1 with period 8 gives -1, then
// 7. A period of 0 or less means no repeat.
int wrap(int i, int period) { return period > 0 ? ((i % period) + period) % period : i; }

// Moves every vertex along its normal by `amount(position)`, then makes normals again from the faces.
void displace(MeshData& m, const std::function<float(Vec3)>& amount) {
    // The normals must be of unit length here, or the amount would not be a distance. The amount
    // is read at the position before the move.
    for (Vertex& v : m.vertices) v.position += v.normal * amount(v.position);
    // From here the normals are running sums, so they have to start at zero.
    for (Vertex& v : m.vertices) v.normal = Vec3(0);
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
        // The cross product is left at its full length, twice the triangle's area, so large faces
        // weigh more in the sum. Only vertices shared by index are smoothed; copies at the same
        // place each get their own normal.
        Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : m.vertices) {
        // Shapes are closed and convex-ish, so the normal points away from the centre.
        if (glm::dot(v.normal, v.position) < 0) v.normal = -v.normal;
        // A vertex with no face, or whose faces cancel out, has a sum near zero. Normalizing that
        // would give NaN, so it points up instead.
        v.normal = glm::length(v.normal) > 1e-8f ? glm::normalize(v.normal) : kUp;
    }
}

// A sphere whose seam vertices are shared, so displacing it leaves no crack.
MeshData closed_sphere(int rings, int segments) {
    // Vertex 0 is the bottom pole, then come rings - 1 circles of `segments` vertices, then the
    // top pole: 6 rings of 9 segments make 2 + 5 * 9 = 47. It needs at least 2 rings, as the pole
    // fans use circle 1.
    MeshData m;
    m.vertices.push_back({{0, -0.5f, 0}, {0, -1, 0}, {0, 0}});
    for (int r = 1; r < rings; ++r) {
        // The latitude goes from -pi/2 to pi/2. The loop leaves out both ends, where a whole
        // circle would fall on one point.
        float a = kPi * (float(r) / float(rings) - 0.5f);
        for (int s = 0; s < segments; ++s) {
            float b = 2 * kPi * float(s) / float(segments);
            Vec3 n{std::cos(a) * std::sin(b), std::sin(a), std::cos(a) * std::cos(b)};
            m.vertices.push_back({n * 0.5f, n, {float(s) / float(segments), float(r) / float(rings)}});
        }
    }
    m.vertices.push_back({{0, 0.5f, 0}, {0, 1, 0}, {0, 1}});
    // The remainder closes the circle: with 9 segments, at(1, 9) is the same vertex as at(1, 0).
    // The price is that u falls from 8/9 back to 0 in the last column.
    auto at = [&](int r, int s) { return uint32_t(1 + (r - 1) * segments + (s % segments)); };
    uint32_t top = uint32_t(m.vertices.size() - 1);
    // The two fans list their circle vertices in opposite order so that both wind
    // counter-clockwise seen from outside, as the quads between them do.
    for (int s = 0; s < segments; ++s) {
        m.indices.insert(m.indices.end(), {0, at(1, s + 1), at(1, s)});
        m.indices.insert(m.indices.end(), {top, at(rings - 1, s), at(rings - 1, s + 1)});
        for (int r = 1; r < rings - 1; ++r)
            m.indices.insert(m.indices.end(),
                             {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r + 1, s)});
    }
    return m;
}

// Read the product from the right: scale along the shape's own axes, then turn by radians about
// the up axis, then move. Turning before an uneven scale would skew the shape.
Mat4 placed(Vec3 at, Vec3 scale, float turn = 0) {
    return glm::scale(glm::rotate(glm::translate(Mat4(1), at), turn, kUp), scale);
}

const Vec4 kBark{0.33f, 0.23f, 0.15f, 1};

}  // namespace

// Mixing z and the seed first, before x joins in, keeps (x, z) and (z, x) from sharing a value.
// The result is from 0 to 1, both included.
float hash01(int x, int z, uint32_t seed) {
    return float(mix_bits(uint32_t(x) * 0x9e3779b1u ^ mix_bits(uint32_t(z) + seed * 0x85ebca6bu)) & 0xffffffu) /
           float(0xffffff);
}

float value_noise(Vec3 p, int period) {
    // Floor rather than a plain cast, which rounds toward zero: -0.25 must lie in cell -1 at 0.75
    // of its width.
    Vec3 f = glm::floor(p);
    Vec3 t = p - f;
    // The fade curve has no slope at 0 and 1, so neighbouring cells join without a crease. For
    // instance 0.25 becomes 0.156, while 0.5 stays.
    t = t * t * (3.0f - 2.0f * t);
    int x = int(f.x), y = int(f.y), z = int(f.z);
    // Only x and z wrap, so a pattern repeats across the ground plane while y is free to pick
    // another slice.
    auto corner = [&](int dx, int dy, int dz) { return lattice(wrap(x + dx, period), y + dy, wrap(z + dz, period)); };
    float a = glm::mix(glm::mix(corner(0, 0, 0), corner(1, 0, 0), t.x), glm::mix(corner(0, 0, 1), corner(1, 0, 1), t.x),
                       t.z);
    float b = glm::mix(glm::mix(corner(0, 1, 0), corner(1, 1, 0), t.x), glm::mix(corner(0, 1, 1), corner(1, 1, 1), t.x),
                       t.z);
    return glm::mix(a, b, t.y);
}

float fractal_noise(Vec3 p, int octaves, int period) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        // Needs at least one octave, as the sum is divided by the total weight. Three octaves
        // weigh 1 + 0.5 + 0.25 = 1.75, and the division brings the result back to 0 to 1.
        sum += amplitude * value_noise(p, period);
        weight += amplitude;
        amplitude *= 0.5f;
        // The shift along y makes the layers read different slices. It leaves x and z alone, which
        // would otherwise break the repeat.
        p = p * 2.0f + Vec3(0, 17.0f, 0);
        // The period doubles along with the coordinates, so each layer repeats over the same
        // stretch: 0 to 8 with period 8 becomes 0 to 16 with period 16.
        period *= 2;
    }
    return sum / weight;
}

MeshData make_pine(int detail) {
    MeshData tree;
    MeshData trunk = make_cylinder(detail > 0 ? 7 : 5);
    tree.append(trunk, placed({0, 0.2f, 0}, {0.07f, 0.4f, 0.07f}), kBark);
    // Tiers of cones, each a little narrower, their rims jittered so the outline is not a clean cone.
    int tiers = detail > 0 ? 4 : 2;
    int segments = detail > 0 ? 9 : 6;
    for (int i = 0; i < tiers; ++i) {
        // 0 for the lowest tier and 1 for the highest. There must be at least 2 tiers, or this
        // divides by zero.
        float t = float(i) / float(tiers - 1);
        MeshData cone = make_cone(segments);
        for (Vertex& v : cone.vertices) {
            // The tip and points on the axis stay put; only the rim is moved.
            if (v.position.y > 0.49f || glm::length(Vec2(v.position.x, v.position.z)) < 1e-3f) continue;
            // The noise is read by angle and tier, not by vertex index, so vertices at the same
            // place on the rim move together and the cone does not tear.
            float a = std::atan2(v.position.x, v.position.z);
            v.position *= Vec3(0.85f + 0.3f * value_noise(Vec3(a * 2.3f, float(i) * 3.1f, 0.5f)), 1,
                               0.85f + 0.3f * value_noise(Vec3(a * 2.3f, float(i) * 3.1f, 4.5f)));
            v.position.y -= 0.12f * value_noise(Vec3(a * 3.0f, float(i), 9.0f));
        }
        // With 4 tiers the centres are 0.16 apart but the cones are at least 0.34 tall, so each
        // one overlaps the next and hides the trunk between them.
        float width = glm::mix(0.62f, 0.28f, t), height = glm::mix(0.42f, 0.34f, t);
        Vec4 green = glm::mix(Vec4(0.12f, 0.30f, 0.16f, 1), Vec4(0.20f, 0.42f, 0.20f, 1), t);
        tree.append(cone, placed({0, glm::mix(0.38f, 0.86f, t), 0}, {width, height, width}, float(i) * 0.7f), green);
    }
    return tree;
}

MeshData make_broadleaf(int detail) {
    MeshData tree;
    tree.append(make_cylinder(detail > 0 ? 7 : 5), placed({0, 0.25f, 0}, {0.08f, 0.5f, 0.08f}), kBark);
    // A crown of noisy blobs, lighter on top.
    const Vec3 blobs[] = {
        {0, 0.66f, 0}, {0.2f, 0.58f, 0.08f}, {-0.17f, 0.6f, -0.1f}, {0.03f, 0.8f, -0.05f}, {-0.05f, 0.58f, 0.2f}};
    // Low detail takes the first blobs of the list, so the big central one has to stay first.
    int count = detail > 0 ? 5 : 2;
    for (int i = 0; i < count; ++i) {
        MeshData blob = closed_sphere(detail > 0 ? 6 : 4, detail > 0 ? 9 : 6);
        // Taking 0.5 off the noise makes it push both ways, by up to 0.07 on a radius of 0.5. The
        // offset by i gives each blob its own lumps.
        displace(blob, [i](Vec3 p) { return 0.14f * (value_noise(p * 5.0f + Vec3(float(i) * 7.0f)) - 0.5f); });
        float size = i == 0 ? 0.5f : 0.36f;
        tree.append(blob, placed(blobs[i], Vec3(size)), Vec4(0.24f, 0.44f, 0.17f, 1));
    }
    // The brightness goes from 0.8 at height 0.45 to 1.25 at 0.85, so 0.65 gives about 1.03. Alpha
    // is multiplied by 1 and stays.
    for (Vertex& v : tree.vertices)
        if (v.position.y > 0.42f)
            v.color *= Vec4(Vec3(0.8f + 0.45f * glm::clamp((v.position.y - 0.45f) * 2.5f, 0.0f, 1.0f)), 1);
    return tree;
}

MeshData make_bush() {
    MeshData bush;
    // Before the noise, the blobs reach slightly below zero (0.22 - 0.25 = -0.03), so the bush
    // sits in the ground rather than on it.
    const Vec3 blobs[] = {{0, 0.22f, 0}, {0.22f, 0.16f, 0.05f}, {-0.2f, 0.17f, -0.08f}};
    for (int i = 0; i < 3; ++i) {
        MeshData blob = closed_sphere(6, 9);
        displace(blob, [i](Vec3 p) { return 0.16f * (value_noise(p * 6.0f + Vec3(float(i) * 3.0f, 1, 2)) - 0.5f); });
        bush.append(blob, placed(blobs[i], Vec3(i == 0 ? 0.5f : 0.36f)), Vec4(0.22f, 0.40f, 0.16f, 1));
    }
    return bush;
}

MeshData make_rock(uint32_t seed) {
    MeshData rock = closed_sphere(9, 14);
    // 7, 5 and 3 share no factor, so 105 seeds in a row give different offsets; seed 105 gives the
    // same rock as seed 0.
    Vec3 offset(float(seed % 7) * 5.3f, float(seed % 5) * 2.9f, float(seed % 3) * 8.1f);
    displace(rock, [&](Vec3 p) {
        float lumps = fractal_noise(p * 2.6f + offset, 3) - 0.5f;
        // The absolute value bends sharply where the noise crosses 0.5. Taken off the lumps, it
        // leaves ridges there.
        float facets = std::abs(value_noise(p * 6.0f + offset) - 0.5f);
        return 0.32f * lumps - 0.08f * facets;
    });
    for (Vertex& v : rock.vertices) {
        // Depth under -0.15 is cut to 30 per cent: -0.5 becomes -0.255. The normals were made
        // before this and keep the rounder shape's shading.
        if (v.position.y < -0.15f) v.position.y = -0.15f + (v.position.y + 0.15f) * 0.3f;  // a flat base
        float grain = value_noise(v.position * 9.0f + offset);
        // Moss needs the remade normals, so this must follow displace. It starts where the
        // normal's y passes 0.55 and is full from 0.9.
        float moss = glm::smoothstep(0.55f, 0.9f, v.normal.y) * value_noise(v.position * 4.0f + offset + Vec3(3));
        v.color = glm::mix(Vec4(Vec3(0.82f + 0.3f * grain), 1), Vec4(0.55f, 0.72f, 0.42f, 1), moss * 0.8f);
    }
    return rock;
}

MeshData make_crag(uint32_t seed) {
    // A finely cut box, pushed out and in by noise but kept within a few per cent of its faces.
    MeshData crag;
    const int cuts = 10;
    Vec3 offset(float(seed) * 3.7f, 1.3f, float(seed) * 1.9f);
    // u cross v must equal the normal, or the face's triangles wind inward. Each face has its own
    // 11 by 11 vertices, so box edges hold copies that later steps must move alike.
    auto face = [&](Vec3 normal, Vec3 u, Vec3 v) {
        uint32_t base = uint32_t(crag.vertices.size());
        for (int j = 0; j <= cuts; ++j)
            for (int i = 0; i <= cuts; ++i) {
                Vec3 p = normal * 0.5f + u * (float(i) / float(cuts) - 0.5f) + v * (float(j) / float(cuts) - 0.5f);
                crag.vertices.push_back({p, normal, {float(i) / float(cuts), float(j) / float(cuts)}});
            }
        for (int j = 0; j < cuts; ++j)
            for (int i = 0; i < cuts; ++i) {
                uint32_t a = base + uint32_t(j * (cuts + 1) + i), b = a + uint32_t(cuts + 1);
                crag.indices.insert(crag.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
            }
    };
    // Four sides and the top; the underside is left open.
    face({0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    face({0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    face({1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    face({-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    face({0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    for (Vertex& v : crag.vertices) {
        Vec3 p = v.position;
        // The pull inward is scaled by the distance from the centre: nothing at a face's middle
        // (0.5), about 0.2 of it at an edge's middle (0.71) and 0.53 at a corner (0.87).
        Vec3 rounded = glm::normalize(p) * 0.08f;  // soften the box's edges
        // Lumps and ledges, mostly outward so what walks up to the box stops at the rock's face.
        float lumps = fractal_noise(p * Vec3(5, 4, 5) + offset, 3);
        float ledges = std::abs(std::sin(p.y * 9.0f + 4.0f * value_noise(p * 3.0f + offset)));
        // With noise from 0 to 1 this stays between -0.05 and about 0.16.
        float bump = 0.16f * (lumps - 0.3f) + 0.05f * ledges;
        // Pushed along the direction from the centre, so the faces' shared edges move together.
        v.position = p - rounded * glm::clamp(glm::length(p) * 2 - 1.2f, 0.0f, 1.0f) + glm::normalize(p) * bump;
        // Keeps the bottom rim from being pushed below the box's base.
        v.position.y = std::max(v.position.y, -0.5f);
        // Uses the place on the plain box, not the moved one, so bands do not follow the bumps. 26
        // radians over a height of 1 give about four bands.
        float strata = 0.5f + 0.5f * std::sin(p.y * 26.0f + 3.0f * value_noise(p * 4.0f + offset));
        Vec3 stone = glm::mix(Vec3(0.78f, 0.74f, 0.68f), Vec3(1.1f, 1.05f, 0.98f), strata * value_noise(p * 11.0f + offset));
        // The normals are still those of the flat box here, so moss grows on the top face only.
        float moss = v.normal.y > 0.5f ? value_noise(p * 6.0f + offset) : 0.0f;
        v.color = Vec4(glm::mix(stone, Vec3(0.55f, 0.7f, 0.4f), moss * 0.7f), 1);
    }
    // Moves nothing: it is called to remake the normals from the bumpy faces. It has to come after
    // the colouring, which relies on the old ones.
    displace(crag, [](Vec3) { return 0.0f; });
    return crag;
}

MeshData make_meat() {
    MeshData meat;
    MeshData flesh = closed_sphere(8, 12);
    displace(flesh, [](Vec3 p) { return 0.05f * (value_noise(p * 7.0f) - 0.5f); });
    meat.append(flesh, placed({0, 0.32f, 0.12f}, {0.62f, 0.5f, 0.7f}), Vec4(0.62f, 0.22f, 0.14f, 1));
    // The bone is scaled upright, then laid along z by a quarter turn. It runs from z -0.475,
    // where the two knobs sit, to -0.025 inside the flesh.
    meat.append(
        make_cylinder(8),
        glm::rotate(placed({0, 0.3f, -0.25f}, Vec3(1)), kPi / 2, kRight) * glm::scale(Mat4(1), {0.12f, 0.45f, 0.12f}),
        Vec4(0.95f, 0.92f, 0.84f, 1));
    MeshData knob = make_sphere(5, 8);
    meat.append(knob, placed({0.06f, 0.3f, -0.47f}, Vec3(0.14f)), Vec4(0.95f, 0.92f, 0.84f, 1));
    meat.append(knob, placed({-0.06f, 0.3f, -0.47f}, Vec3(0.14f)), Vec4(0.95f, 0.92f, 0.84f, 1));
    // Red tells flesh (0.62) from bone (0.95), so a change to either tint must keep them on their
    // sides of 0.8.
    for (Vertex& v : meat.vertices)  // a browned top
        if (v.color.r < 0.8f && v.normal.y > 0.3f) v.color = glm::mix(v.color, Vec4(0.48f, 0.2f, 0.1f, 1), 0.5f);
    return meat;
}

MeshData make_coin() {
    MeshData coin;
    Mat4 upright = glm::rotate(glm::translate(Mat4(1), {0, 0.5f, 0}), kPi / 2, kRight);
    coin.append(make_cylinder(20), upright * glm::scale(Mat4(1), {0.9f, 0.14f, 0.9f}), Vec4(1.0f, 0.78f, 0.2f, 1));
    // The inner disc is narrower but thicker than the outer one, so it stands out 0.02 on both
    // sides and their flat faces never coincide.
    coin.append(make_cylinder(20), upright * glm::scale(Mat4(1), {0.62f, 0.18f, 0.62f}), Vec4(0.92f, 0.62f, 0.1f, 1));
    return coin;
}

MeshData make_bolt() {
    // A zigzag of three slanted bars.
    MeshData bolt;
    Vec4 yellow{1.0f, 0.9f, 0.25f, 1};
    // The outer bars lean alike and the middle one leans the other way, which makes the zigzag.
    // Scaling comes first in effect, so the bars stay square-cornered.
    bolt.append(make_box(),
                glm::scale(glm::rotate(glm::translate(Mat4(1), {0.06f, 0.78f, 0}), 0.45f, kForward), {0.16f, 0.5f, 0.14f}),
                yellow);
    bolt.append(make_box(),
                glm::scale(glm::rotate(glm::translate(Mat4(1), {0, 0.5f, 0}), -1.1f, kForward), {0.14f, 0.42f, 0.14f}),
                yellow);
    bolt.append(make_box(),
                glm::scale(glm::rotate(glm::translate(Mat4(1), {-0.06f, 0.22f, 0}), 0.45f, kForward), {0.16f, 0.5f, 0.14f}),
                yellow);
    return bolt;
}

MeshData make_arrow() {
    MeshData arrow;
    for (int i = 0; i < 2; ++i) {
        float z = -0.2f + 0.4f * float(i);
        Vec4 colour = i ? Vec4(0.3f, 0.85f, 1.0f, 1) : Vec4(0.55f, 0.5f, 1.0f, 1);
        // Two mirrored bars form a chevron pointing to -z: half a bar reaches 0.25 * sin(0.8) =
        // 0.18 sideways, the same as its offset, so the inner ends meet at x = 0.
        for (float side : {-1.0f, 1.0f})
            arrow.append(make_box(),
                         glm::scale(glm::rotate(glm::translate(Mat4(1), {side * 0.18f, 0.3f, z}), side * 0.8f, kUp),
                                    {0.14f, 0.22f, 0.5f}),
                         colour);
    }
    return arrow;
}

MeshData make_spikes() {
    MeshData trap;
    trap.append(make_cylinder(14), placed({0, 0.05f, 0}, {1.0f, 0.1f, 1.0f}), Vec4(0.2f, 0.18f, 0.16f, 1));
    for (int i = 0; i < 7; ++i) {
        float a = 2 * kPi * float(i) / 7.0f;
        // The last spike stands taller in the middle. The spikes start at 0.05 or 0.075, inside
        // the plate, whose top is at 0.1, so no gap shows.
        Vec3 at = i == 6 ? Vec3(0, 0.4f, 0) : Vec3(std::sin(a) * 0.3f, 0.35f, std::cos(a) * 0.3f);
        MeshData spike = make_cone(6);
        for (Vertex& v : spike.vertices)
            v.color = v.position.y > 0.1f ? Vec4(0.85f, 0.85f, 0.8f, 1) : Vec4(0.75f, 0.12f, 0.08f, 1);
        trap.append(spike, placed(at, {0.16f, i == 6 ? 0.7f : 0.55f, 0.16f}), Vec4(1));
    }
    return trap;
}

MeshData make_flame() {
    // Tongues of fire: stretched, twisted cones, orange outside and yellow in the heart.
    MeshData flame;
    const Vec3 tongues[] = {{0, 0, 0}, {0.18f, 0, 0.1f}, {-0.16f, 0, -0.12f}, {0.05f, 0, -0.2f}};
    for (int i = 0; i < 4; ++i) {
        MeshData cone = make_cone(8);
        for (Vertex& v : cone.vertices) {
            // 0 at the base and 1 at the tip. The sway below is multiplied by it, so the foot of a
            // tongue stays in place.
            float t = v.position.y + 0.5f;
            float a = std::atan2(v.position.x, v.position.z);
            v.position.x += 0.12f * t * std::sin(t * 5.0f + float(i));
            v.position *= Vec3(0.8f + 0.35f * value_noise(Vec3(a * 2, float(i), t * 3)), 1,
                               0.8f + 0.35f * value_noise(Vec3(a * 2, float(i) + 4, t * 3)));
            // The colour follows height alone and is fully orange from t = 0.77 up.
            v.color = glm::mix(Vec4(1.0f, 0.85f, 0.3f, 1), Vec4(1.0f, 0.35f, 0.08f, 1), glm::clamp(t * 1.3f, 0.0f, 1.0f));
        }
        float tall = i == 0 ? 1.0f : 0.6f;
        // Raising the cone by half its height puts its base at y = 0 whatever its size. The white
        // tint keeps the vertex colours.
        flame.append(cone, placed(tongues[i] + Vec3(0, tall * 0.5f, 0), {i == 0 ? 0.7f : 0.4f, tall, i == 0 ? 0.7f : 0.4f}),
                     Vec4(1));
    }
    return flame;
}

MeshData make_crystal() {
    // Long points of ice leaning out from the middle.
    MeshData ice;
    for (int i = 0; i < 6; ++i) {
        // Odd points are turned a further 0.4 radians, so the ring does not look regular.
        float a = 2 * kPi * float(i) / 6.0f + 0.4f * float(i % 2);
        float lean = i == 0 ? 0.0f : 0.45f;
        // The point leans first and is then turned about the up axis, so the leaning points spread
        // in different directions. Point 0 stays upright.
        Mat4 at = glm::rotate(glm::rotate(glm::translate(Mat4(1), {0, -0.1f, 0}), a, kUp), lean, kRight);
        MeshData point = make_cone(5);
        MeshData shaft = make_cylinder(5);
        float tall = i == 0 ? 0.55f : 0.4f;
        Vec4 colour = glm::mix(Vec4(0.75f, 0.92f, 1.0f, 1), Vec4(0.45f, 0.7f, 1.0f, 1), float(i % 3) * 0.5f);
        ice.append(shaft, at * placed({0, tall * 0.5f, 0}, {0.16f, tall, 0.16f}), colour);
        // The tip is 0.2 tall and centred 0.1 above the shaft, so its base lies exactly on the
        // shaft's end.
        ice.append(point, at * placed({0, tall + 0.1f, 0}, {0.16f, 0.2f, 0.16f}), colour * Vec4(1.1f, 1.05f, 1, 1));
    }
    return ice;
}

MeshData make_marker() {
    // Centred on its origin, like the cylinder it replaces: a beam from the ground, a gem on top.
    MeshData marker;
    marker.append(make_cylinder(12), placed({0, -0.05f, 0}, {0.55f, 0.9f, 0.55f}), Vec4(1.0f, 0.85f, 0.25f, 1));
    // The lower cone is turned upside down, and the two wide ends meet at y = 0.46: 0.42 + 0.04
    // and 0.5 - 0.04. Moving one means moving the other.
    MeshData gem_top = make_cone(6), gem_bottom = make_cone(6);
    marker.append(gem_bottom,
                  glm::rotate(placed({0, 0.42f, 0}, Vec3(1)), kPi, kRight) * glm::scale(Mat4(1), {1.3f, 0.08f, 1.3f}),
                  Vec4(1.0f, 0.6f, 0.15f, 1));
    marker.append(gem_top, placed({0, 0.5f, 0}, {1.3f, 0.08f, 1.3f}), Vec4(1.0f, 0.95f, 0.5f, 1));
    marker.append(make_cylinder(24), placed({0, -0.5f, 0}, {2.6f, 0.004f, 2.6f}), Vec4(1.0f, 0.8f, 0.25f, 1));
    return marker;
}

MeshData make_grass_clump() {
    MeshData m;
    const int blades = 9;
    for (int i = 0; i < blades; ++i) {
        float a = 2 * kPi * (float(i) + 0.37f * float(i % 3)) / float(blades);
        Vec3 root{0.1f * std::sin(a * 1.7f), 0, 0.1f * std::cos(a * 2.3f)};
        // At a right angle to the blade's lean, so its flat side faces the way it bends.
        Vec3 across{std::cos(a) * 0.018f, 0, -std::sin(a) * 0.018f};
        float tall = 0.16f + 0.12f * hash01(i, 3);
        Vec3 tip = root + Vec3(std::sin(a) * 0.07f, tall, std::cos(a) * 0.07f);
        uint32_t base = uint32_t(m.vertices.size());
        // Lit like the ground they grow from, darker at the root.
        Vec4 dark{0.55f, 0.62f, 0.5f, 1}, light{0.95f, 1.05f, 0.8f, 1};
        m.vertices.push_back({root - across, kUp, {0, 0}, dark});
        m.vertices.push_back({root + across, kUp, {1, 0}, dark});
        m.vertices.push_back({tip, kUp, {0.5f, 1}, light});
        // One triangle per blade, wound to face the way it leans; it shows from behind only when
        // back faces are drawn.
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
    return m;
}

MeshData make_flower(Vec3 head_colour) {
    MeshData m;
    MeshData stem = make_cylinder(4);
    m.append(stem, placed({0, 0.11f, 0}, {0.015f, 0.22f, 0.015f}), Vec4(0.3f, 0.5f, 0.2f, 1));
    MeshData petals = make_cylinder(7);
    m.append(petals, placed({0, 0.22f, 0}, {0.1f, 0.02f, 0.1f}), Vec4(head_colour, 1));
    MeshData heart = make_sphere(3, 5);
    // Centred at 0.235 with a radius of 0.0175, the heart rises just over the petals' top at 0.23.
    m.append(heart, placed({0, 0.235f, 0}, Vec3(0.035f)), Vec4(0.95f, 0.8f, 0.2f, 1));
    return m;
}

TileImage make_ground_detail(int size) {
    TileImage image{size, std::vector<uint8_t>(size_t(size) * size_t(size) * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The coordinate stops one pixel short of 1, because the next pixel is the first one
            // of the repeated tile.
            Vec3 p(float(x) / float(size), 0.5f, float(y) / float(size));
            // Each noise is scaled by the same number it is given as period, so it repeats exactly
            // over the tile. Changing one without the other leaves a seam.
            float blades = 0.6f * fractal_noise(p * 32.0f, 3, 32) + 0.4f * value_noise(p * 128.0f, 128);
            float grain = fractal_noise(p * 16.0f + Vec3(0, 3, 0), 4, 16);
            // The finer noise shifts the grain by at most 0.0625 either way. The clamp must come
            // before the cast, as a float outside the byte's range has no defined result.
            grain = glm::clamp(grain + 0.25f * (std::abs(value_noise(p * 48.0f, 48) - 0.5f) - 0.25f), 0.0f, 1.0f);
            float blotch = fractal_noise(p * 4.0f + Vec3(0, 9, 0), 3, 4);
            uint8_t* px = &image.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            px[0] = uint8_t(255 * glm::clamp(blades, 0.0f, 1.0f));
            px[1] = uint8_t(255 * grain);
            px[2] = uint8_t(255 * glm::clamp(blotch, 0.0f, 1.0f));
            px[3] = 255;
        }
    return image;
}

TileImage make_ripples(int size) {
    TileImage image{size, std::vector<uint8_t>(size_t(size) * size_t(size) * 4)};
    const int period = 8;
    // Repeats after 1 in both directions, so the slope taken at a border pixel reads the right
    // height from the opposite edge.
    auto height = [&](float x, float y) { return fractal_noise(Vec3(x, 0.5f, y) * float(period), 3, period); };
    float step = 1.0f / float(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = float(x) * step, v = float(y) * step;
            // The samples lie 2 / size apart, so multiplying by size / 32 gives the slope over 16,
            // whatever the image size. Level water is stored as 127, the middle.
            float dx = (height(u + step, v) - height(u - step, v)) * float(size) / 32.0f;
            float dy = (height(u, v + step) - height(u, v - step)) * float(size) / 32.0f;
            float foam = glm::smoothstep(0.55f, 0.75f, fractal_noise(Vec3(u, 0.2f, v) * 16.0f, 2, 16));
            uint8_t* px = &image.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            px[0] = uint8_t(255 * glm::clamp(0.5f + dx, 0.0f, 1.0f));
            px[1] = uint8_t(255 * glm::clamp(0.5f + dy, 0.0f, 1.0f));
            px[2] = uint8_t(255 * foam);
            px[3] = 255;
        }
    return image;
}

// A square grid around the terrain, in the terrain's coordinates. For a terrain of 1000 by 600 the
// span is 3200, a cell is 50, and the grid starts at x -1100, z -1300.
MeshData make_far_land(Vec3 size, float edge_height, const std::function<Vec4(Vec3, Vec3)>& color) {
    constexpr float kReach = 1100;  // metres beyond the terrain's edge
    constexpr int kCells = 64;
    const float span = std::max(size.x, size.z) + 2 * kReach;
    const float step = span / float(kCells);
    const Vec3 start(size.x * 0.5f - span * 0.5f, 0, size.z * 0.5f - span * 0.5f);
    // The land starts at 60 per cent of the edge's height; a negative edge height counts as 0.
    const float crest = std::max(edge_height, 0.0f) * 0.6f;
    auto outside = [&](float x, float z) {
        // Zero over the terrain, otherwise the distance to its nearest edge or corner: 30 past one
        // side and 40 past the other gives 50.
        float dx = std::max({0.0f, -x, x - size.x}), dz = std::max({0.0f, -z, z - size.z});
        return std::sqrt(dx * dx + dz * dz);
    };
    auto height = [&](float gx, float gz) {
        float x = gx + start.x, z = gz + start.z;
        float d = outside(x, z);
        // A point within a cell's diagonal of the terrain stays low: a triangle that reaches over the
        // terrain then has no corner high enough to lift it through the terrain's ground.
        if (d < 1.5f * step) return -6.0f;
        // The hills rise over the first 500 metres and then stand 10 to 80 above the crest. The
        // noise is read in terrain coordinates, so a hill's place does not depend on where the
        // grid starts.
        float hills = fractal_noise(Vec3(x / 260.0f, 5.5f, z / 260.0f), 3);
        return crest + glm::smoothstep(0.0f, 500.0f, d) * (10.0f + 70.0f * hills);
    };
    // The grid counts from its own corner and is moved only afterwards, so the start is added here
    // to hand the colour function the final place.
    MeshData mesh = make_height_grid(kCells, span, height, [&](Vec3 grid, Vec3 n) { return color(grid + start, n); });
    for (auto& v : mesh.vertices) v.position += start;
    return mesh;
}

}  // namespace wc
