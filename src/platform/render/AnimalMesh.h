#pragma once
// An animal's one skinned mesh, built at load around the shared bones: each bone carries rounded
// parts (torso, legs tapering to paws, neck, head with cheeks, muzzle, ears, tail) that melt into one
// distance field; its zero surface is polygonised on a grid, so the body is closed and has no gaps
// between parts. Each vertex follows up to four bones, weighted by how near it lies to their parts,
// so joints bend without cracks. Eyes, antlers and tusks are small shapes of their own on the head.
// The grid's fine surface is simplified to a few thousand triangles where it is flattest.
//
// Texture coordinates wrap around the spine: u runs from tail to nose, v around the body with the
// top of the back at 0.5 and the seam under the belly. Coats are painted in those terms.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/anim/Pose.h"
#include "platform/graphics/AnimalBody.h"

namespace wc {

struct SkinnedVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color{1};
    Vec4 bones{0};  // indices of the bones it follows (as floats, for the vertex stage)
    Vec4 weights{1, 0, 0, 0};
};

struct SkinnedMeshData {
    std::vector<SkinnedVertex> vertices;
    std::vector<uint32_t> indices;
    size_t surface_triangles = 0;  // the first ones: the body's one surface; the small shapes follow
    size_t triangle_count() const { return indices.size() / 3; }
};

// The coat lies between these u (a margin on each side, so filtering never mixes in the other
// end); past it the texture is plain white, for shapes that wear no coat (eyes, antlers).
inline constexpr float kCoatStart = 0.03f, kCoatEnd = 0.92f;
inline constexpr float kUncoatedU = 0.975f;

// The bones of one body in their rest pose, in the model's space (one unit is one body length).
class AnimalSkeleton {
public:
    explicit AnimalSkeleton(const AnimalBody& body);

    float leg_length() const { return leg_length_; }
    // Rest position of a bone relative to its parent.
    Vec3 offset(Bone bone) const { return offsets_[size_t(bone)]; }
    Vec3 rest_position(Bone bone) const { return rest_[size_t(bone)]; }
    // For each bone: from the rest pose to where `pose` puts it under `root`.
    std::array<Mat4, kBoneCount> skin_matrices(const Pose& pose, const Mat4& root) const;

private:
    std::array<Vec3, kBoneCount> offsets_;
    std::array<Vec3, kBoneCount> rest_;
    float leg_length_;
};

// `cell` is the polygonising grid's spacing in body lengths: the detail it resolves. The surface is
// then simplified to about each of `triangle_targets` in turn (falling), one mesh for each; meshes
// after the first are for animals far away: coarser small shapes, without glints and inner ears.
std::vector<SkinnedMeshData> build_animal_meshes(const AnimalBody& body, const std::vector<size_t>& triangle_targets,
                                                 float cell = 0.018f);
SkinnedMeshData build_animal_mesh(const AnimalBody& body, size_t target_triangles = 5000, float cell = 0.018f);

}  // namespace wc
