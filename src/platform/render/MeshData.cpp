/*
 * Builds triangle meshes on the CPU from a few generators: flat quads, profiles turned around Y,
 * end caps and a sampled height grid. Each generator appends vertices and then indices that refer
 * to them, offset by the vertices already present, so pieces can be combined in one mesh.
 * Triangles are wound so that the cross product of their edges points out of the surface, or
 * upwards for the grid.
 */
#include "platform/render/MeshData.h"

#include <cmath>

namespace wc {

namespace {

constexpr float kPi = 3.14159265358979f;

// Corners go counter-clockwise seen from the side the normal points to. The normal is taken as
// given, so a caller that changes the corner order must keep the two in agreement.
void add_quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back({a, normal, {0, 0}});
    m.vertices.push_back({b, normal, {1, 0}});
    m.vertices.push_back({c, normal, {1, 1}});
    m.vertices.push_back({d, normal, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution around Y: profile(t) gives (radius, y) for t in 0..1 from bottom to top.
MeshData revolve(int rings, int segments, const std::function<Vec2(float)>& profile) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        float t = float(r) / float(rings);
        Vec2 p = profile(t);
        // The normal follows the profile's slope.
        float dt = 1e-3f;
        // A central difference over t, clamped so that the first and last rows use a one-sided one
        // instead of sampling the profile outside 0..1.
        Vec2 q = profile(glm::clamp(t + dt, 0.0f, 1.0f)) - profile(glm::clamp(t - dt, 0.0f, 1.0f));
        // The seam column is stored twice, at the same position but with u = 0 and u = 1, so the
        // texture does not run backwards across the last segment.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * float(s) / float(segments);
            Vec3 dir{std::sin(a), 0, std::cos(a)};
            Vec3 tangent_up{dir.x * q.x, q.y, dir.z * q.x};
            Vec3 around{dir.z, 0, -dir.x};
            Vec3 n = glm::normalize(glm::cross(tangent_up, around) + Vec3(1e-6f));
            if (glm::dot(n, dir) < 0 && p.x > 1e-4f) n = -n;
            m.vertices.push_back({Vec3(dir.x * p.x, p.y, dir.z * p.x), n, {float(s) / float(segments), t}});
        }
    }
    uint32_t row = uint32_t(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // With 16 segments a row holds 17 vertices, so ring 1, segment 2 gives a = 19 and b =
            // 36 directly above it.
            uint32_t a = uint32_t(r) * row + uint32_t(s), b = a + row;
            m.indices.insert(m.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    return m;
}

// The rim gets vertices of its own rather than the side's, since its normals point along Y and
// keep the edge sharp. The winding is swapped for a cap that faces down.
void add_cap(MeshData& m, float y, float radius, int segments, bool up) {
    uint32_t centre = uint32_t(m.vertices.size());
    Vec3 n{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * float(s) / float(segments);
        m.vertices.push_back(
            {{std::sin(a) * radius, y, std::cos(a) * radius}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t a = centre + 1 + uint32_t(s);
        if (up) m.indices.insert(m.indices.end(), {centre, a, a + 1});
        else m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
}

}  // namespace

// `other` must be a different mesh, as it is read while these vectors grow. Colours multiply, so
// white vertices take `color` unchanged.
void MeshData::append(const MeshData& other, const Mat4& transform, Vec4 color) {
    uint32_t base = uint32_t(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling; the transform needs
    // a non-zero scale on every axis to have an inverse.
    glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vertex v : other.vertices) {
        v.position = Vec3(transform * Vec4(v.position, 1));
        v.normal = glm::normalize(normal_matrix * v.normal);
        v.color *= color;
        vertices.push_back(v);
    }
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

MeshData make_box() {
    MeshData m;
    const float h = 0.5f;
    add_quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    add_quad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    add_quad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    add_quad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    add_quad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    add_quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    return m;
}

MeshData make_sphere(int rings, int segments) {
    return revolve(rings, segments, [](float t) {
        float a = kPi * (t - 0.5f);
        return Vec2(0.5f * std::cos(a), 0.5f * std::sin(a));
    });
}

MeshData make_cylinder(int segments) {
    MeshData m = revolve(1, segments, [](float t) { return Vec2(0.5f, t - 0.5f); });
    add_cap(m, 0.5f, 0.5f, segments, true);
    add_cap(m, -0.5f, 0.5f, segments, false);
    return m;
}

MeshData make_cone(int segments) {
    MeshData m = revolve(1, segments, [](float t) { return Vec2(0.5f * (1 - t), t - 0.5f); });
    add_cap(m, -0.5f, 0.5f, segments, false);
    return m;
}

MeshData make_capsule(int rings, int segments) {
    // Two half spheres joined by a short cylinder: total height 2, radius 0.5.
    return revolve(rings * 2 + 1, segments, [rings](float t) {
        float steps = float(rings * 2 + 1);
        float i = t * steps;
        if (i <= float(rings)) {
            float a = kPi * 0.5f * (i / float(rings) - 1);
            return Vec2(0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a));
        }
        if (i >= float(rings + 1)) {
            float a = kPi * 0.5f * ((i - float(rings + 1)) / float(rings));
            return Vec2(0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        }
        // The rows lie at the ends of this band; the slope samples taken just beside them fall
        // inside it and see a vertical wall.
        return Vec2(0.5f, (i - float(rings)) - 0.5f);
    });
}

MeshData make_quad() {
    MeshData m;
    add_quad(m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
    return m;
}

// `height` is also asked for points one step outside [0, size], for the slope at the border, so it
// must answer there.
MeshData make_height_grid(int cells, float size, const std::function<float(float, float)>& height,
                          const std::function<Vec4(Vec3, Vec3)>& color) {
    MeshData m;
    float step = size / float(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float px = float(x) * step, pz = float(z) * step;
            float h = height(px, pz);
            // Ground rising 1 per unit along X with a step of 1 gives (-2, 2, 0), which leans back
            // from the climb at 45 degrees.
            Vec3 n = glm::normalize(Vec3(height(px - step, pz) - height(px + step, pz), 2 * step,
                                         height(px, pz - step) - height(px, pz + step)));
            m.vertices.push_back({{px, h, pz}, n, {px / size, pz / size}, color(Vec3(px, h, pz), n)});
        }
    // Each cell split along the same diagonal as the height field's collider and its sampling, from
    // (x + 1, z) to (x, z + 1): on a steep face the other diagonal would draw the ground metres off.
    uint32_t row = uint32_t(cells + 1);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            uint32_t a = uint32_t(z) * row + uint32_t(x), b = a + row;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

}  // namespace wc
