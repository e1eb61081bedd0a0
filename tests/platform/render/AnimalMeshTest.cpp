#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <tuple>

#include "platform/graphics/Texture.h"
#include "platform/render/AnimalMesh.h"
#include "platform/render/CoatTexture.h"

namespace wc::test {

namespace {

AnimalBody body_of(const char* json) {
    AnimalBody body;
    std::string error;
    EXPECT_TRUE(AnimalBody::from_json(Json::parse(json), body, error)) << error;
    return body;
}

// The kinds of body the game's animals use, and the extremes of their proportions.
const char* const kBodies[] = {
    R"({})",
    R"({"girth": 1.15, "leg_length": 0.82, "head": 1.2, "snout": 0.35, "ears": 1.25, "ear_width": 1.15, "neck": 1.25, "tail_length": 1.2})",
    R"({"girth": 1.05, "leg_length": 1.05, "snout": 1.5, "ears": 1.3, "neck": 1.35, "tail_thickness": 2.0})",
    R"({"leg_length": 1.3, "leg_thickness": 0.8, "snout": 1.3, "ears": 1.3, "ear_width": 1.3, "tail_length": 0.25, "antlers": true})",
    R"({"girth": 1.45, "leg_length": 0.7, "leg_thickness": 1.25, "head": 1.25, "snout": 1.6, "hump": 1.0, "tusks": true})",
};

// Edges of the body's one surface (not the eyes, ears, antlers or tusks: shapes of their own) that
// border an odd number of triangles: the rims of holes or loose flaps. Two parts that touch share
// an edge among four triangles, which leaves no hole.
int open_edges(const SkinnedMeshData& mesh) {
    auto less = [](Vec3 a, Vec3 b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); };
    std::vector<std::pair<Vec3, Vec3>> edges;
    for (size_t t = 0; t < mesh.surface_triangles * 3; t += 3)
        for (size_t k = 0; k < 3; ++k) {
            Vec3 a = mesh.vertices[mesh.indices[t + k]].position, b = mesh.vertices[mesh.indices[t + (k + 1) % 3]].position;
            if (less(b, a)) std::swap(a, b);
            edges.push_back({a, b});
        }
    auto pair_less = [&](const auto& x, const auto& y) {
        return less(x.first, y.first) || (!less(y.first, x.first) && less(x.second, y.second));
    };
    std::sort(edges.begin(), edges.end(), pair_less);
    int open = 0;
    for (size_t i = 0; i < edges.size();) {
        size_t j = i;
        while (j < edges.size() && edges[j] == edges[i]) ++j;
        open += (j - i) % 2;
        i = j;
    }
    return open;
}

}  // namespace

// Whatever the proportions, the body is closed, near and far, and its triangle counts stay within
// the renderer's budget.
TEST(AnimalMeshTest, EveryBodyIsClosedAndWithinItsTriangleBudget) {
    for (const char* json : kBodies) {
        std::vector<SkinnedMeshData> meshes = build_animal_meshes(body_of(json), {5000, 1200, 400});
        ASSERT_EQ(meshes.size(), 3u);
        EXPECT_GE(meshes[0].triangle_count(), 3000u) << json;
        EXPECT_LE(meshes[0].triangle_count(), 8000u) << json;
        EXPECT_LE(meshes[1].triangle_count(), 2500u) << json;
        EXPECT_LE(meshes[2].triangle_count(), 1500u) << json;
        for (const SkinnedMeshData& mesh : meshes) EXPECT_EQ(open_edges(mesh), 0) << json;
    }
}

// At rest the skin changes nothing; a turned front leg carries its paw along and leaves the head,
// and the weights of each vertex add up to one.
TEST(AnimalMeshTest, SkinningFollowsTheBonesNearEachVertex) {
    AnimalBody body = body_of(kBodies[1]);
    AnimalSkeleton skeleton(body);
    SkinnedMeshData mesh = build_animal_mesh(body);
    Pose pose;
    pose.turn(Bone::FrontLeftLeg, {-50, 0, 0});
    auto rest = skeleton.skin_matrices(Pose(), Mat4(1));
    auto posed = skeleton.skin_matrices(pose, Mat4(1));
    auto place = [](const std::array<Mat4, kBoneCount>& skin, const SkinnedVertex& v) {
        Mat4 m(0);
        for (int i = 0; i < 4; ++i) m += skin[size_t(v.bones[i])] * v.weights[i];
        return Vec3(m * Vec4(v.position, 1));
    };
    Vec3 hip = skeleton.rest_position(Bone::FrontLeftLeg), head = skeleton.rest_position(Bone::Head);
    int paws = 0, heads = 0;
    for (const SkinnedVertex& v : mesh.vertices) {
        ASSERT_NEAR(v.weights.x + v.weights.y + v.weights.z + v.weights.w, 1.0f, 1e-4f);
        ASSERT_LT(glm::distance(place(rest, v), v.position), 1e-4f);
        Vec3 moved = place(posed, v) - v.position;
        if (v.position.y < 0.08f && glm::distance(Vec2(v.position.x, v.position.z), Vec2(hip.x, hip.z)) < 0.08f) {
            ++paws;
            EXPECT_GT(moved.z, 0.15f);  // swung forward
        }
        if (glm::distance(v.position, head) < 0.1f) {
            ++heads;
            EXPECT_LT(glm::length(moved), 1e-4f);
        }
    }
    EXPECT_GT(paws, 10);
    EXPECT_GT(heads, 10);
}

// The six skins' coats differ at a glance: in their mean colour or in how much their pattern
// contrasts, not only in fine detail.
TEST(AnimalMeshTest, TheSixCoatsAreToldApart) {
    const Texture coats[] = {
        {"skin_sandy", Texture::Pattern::Plain, {0.76f, 0.6f, 0.42f, 1}, {0.5f, 0.38f, 0.25f, 1}, 6},
        {"skin_tabby", Texture::Pattern::Stripes, {0.8f, 0.5f, 0.2f, 1}, {0.3f, 0.15f, 0.05f, 1}, 6},
        {"skin_leopard", Texture::Pattern::Spots, {0.85f, 0.7f, 0.3f, 1}, {0.15f, 0.1f, 0.05f, 1}, 6},
        {"skin_ash", Texture::Pattern::Noise, {0.64f, 0.62f, 0.6f, 1}, {0.33f, 0.32f, 0.32f, 1}, 6},
        {"skin_bark", Texture::Pattern::Checker, {0.35f, 0.25f, 0.2f, 1}, {0.55f, 0.4f, 0.28f, 1}, 6},
        {"skin_snow", Texture::Pattern::Gradient, {0.95f, 0.95f, 1.0f, 1}, {0.6f, 0.7f, 0.85f, 1}, 6},
    };
    struct Look {
        Vec3 mean{0};
        float contrast = 0;  // spread of the brightness over the flank
    };
    std::vector<Look> looks;
    for (const Texture& coat : coats) {
        Pixels pixels = make_coat(coat, 64);
        Look look;
        std::vector<float> brightness;
        for (int y = 40; y < 56; ++y)  // the flank, between back and belly
            for (int x = 8; x < 48; ++x) {
                const uint8_t* p = pixels.rgba.data() + (size_t(y) * 64 + size_t(x)) * 4;
                Vec3 c(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
                look.mean += c;
                brightness.push_back((c.r + c.g + c.b) / 3);
            }
        look.mean /= float(brightness.size());
        float average = (look.mean.r + look.mean.g + look.mean.b) / 3;
        for (float b : brightness) look.contrast += (b - average) * (b - average);
        look.contrast = std::sqrt(look.contrast / float(brightness.size()));
        looks.push_back(look);
    }
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j) {
            float apart = glm::distance(looks[i].mean, looks[j].mean) + 2 * std::abs(looks[i].contrast - looks[j].contrast);
            EXPECT_GT(apart, 0.08f) << coats[i].name() << " and " << coats[j].name() << " look alike";
        }
}

}  // namespace wc::test
