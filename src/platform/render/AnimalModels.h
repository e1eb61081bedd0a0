#pragma once
// Turns an animal's renderer into a posed, coated skinned instance. Meshes are built once per body
// and coats once per description: ahead, on worker threads, for a scene being loaded (build_ahead),
// else the first time an animal with them is drawn; animals far from the eye get a coarser mesh and
// cast no shadow.
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/AnimalMesh.h"
#include "platform/graphics/Texture.h"
#include "platform/core/WorkerPool.h"
#include "platform/core/World.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextureCache.h"

namespace wc {

class MeshRenderer;
class SceneRenderer;
class TextureCache;

class AnimalModels {
public:
    AnimalModels(SceneRenderer& renderer, TextureCache& textures) : renderer_(renderer), textures_(textures) {}

    SkinnedInstance instance(const MeshRenderer& renderer, const Mat4& root, Vec4 tint, bool casts_shadow, Vec3 eye);
    // Builds and uploads the animal's mesh and coat now if they are not yet, so an animal that
    // comes into view later costs no frame of its own; true when it had anything to do.
    bool prepare(const MeshRenderer& renderer);
    // Builds the meshes and coats of the animals among `objects` that nothing has built or asked for
    // yet, shared out over `workers`, and returns when they are done; the GL uploads wait for their
    // first draw. Safe on any thread while the main thread draws (a background scene load calls it).
    void build_ahead(const ObjectSet& objects, WorkerPool& workers);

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
    // What build_ahead made and no draw has taken yet, and every body and coat ever built or asked
    // for, so none is built twice; guarded by `mutex`, as build_ahead runs on other threads.
    struct Ahead {
        std::mutex mutex;
        std::unordered_map<AnimalBody, std::vector<SkinnedMeshData>, BodyHash> meshes;
        std::unordered_map<std::string, Pixels> coats;  // by the coat's identity
        std::unordered_set<AnimalBody, BodyHash> bodies_asked;
        std::unordered_set<std::string> coats_asked;
    };
    const Model& model(const AnimalBody& body);
    unsigned coat(const MeshRenderer& renderer);
    static const Texture& coat_of(const MeshRenderer& renderer);

    SceneRenderer& renderer_;
    TextureCache& textures_;
    std::unordered_map<AnimalBody, Model, BodyHash> models_;
    std::unordered_map<Texture, unsigned, CoatHash> coats_;  // found without making the texture's text
    Ahead ahead_;
};

}  // namespace wc
