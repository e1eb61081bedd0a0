#pragma once
// Turns an animal's renderer into a posed, coated skinned instance. Meshes are built once per body
// and coats once per description, the first time an animal with them is drawn; animals far from
// the eye get a coarser mesh and cast no shadow.
#include <string>
#include <unordered_map>

#include "platform/render/AnimalMesh.h"
#include "platform/graphics/Texture.h"
#include "platform/render/DrawList.h"

namespace wc {

class MeshRenderer;
class SceneRenderer;
class TextureCache;

class AnimalModels {
public:
    AnimalModels(SceneRenderer& renderer, TextureCache& textures) : renderer_(renderer), textures_(textures) {}

    SkinnedInstance instance(const MeshRenderer& renderer, const Mat4& root, Vec4 tint, bool casts_shadow, Vec3 eye);
    // Builds the animal's mesh and coat now if they are not yet, so an animal that comes into view
    // later costs no frame of its own.
    void prepare(const MeshRenderer& renderer);

private:
    struct Model {
        int meshes[3];  // near, far, farthest
        AnimalSkeleton skeleton;
    };
    struct BodyHash {
        size_t operator()(const AnimalBody& body) const;
    };
    struct CoatHash {
        size_t operator()(const Texture& coat) const;
    };
    const Model& model(const AnimalBody& body);
    unsigned coat(const MeshRenderer& renderer);

    SceneRenderer& renderer_;
    TextureCache& textures_;
    std::unordered_map<AnimalBody, Model, BodyHash> models_;
    std::unordered_map<Texture, unsigned, CoatHash> coats_;  // found without making the texture's text
};

}  // namespace wc
