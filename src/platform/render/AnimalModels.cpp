/*
 * Supplies the mesh, coat texture and bone matrices for drawing an animal, keeping finished meshes
 * and textures in two maps, one by body and one by coat. On a miss, the lookups take what
 * build_ahead left in a shared store, or else build it on the spot, and hand it to the renderer or
 * the texture cache. The store has a mutex but the two maps have none, so everything except
 * build_ahead must stay on one thread.
 */
#include "platform/render/AnimalModels.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/render/CoatTexture.h"
#include "platform/render/SceneRenderer.h"

namespace wc {

namespace {
// Triangles of the near, far and farthest meshes, and where each ends (metres from the eye).
const std::vector<size_t> kTriangles = {5000, 1200, 400};
constexpr float kNearEnds = 16, kFarEnds = 45, kShadowDistance = 40;
}  // namespace

// Multiplying before each xor makes the result depend on the order of the fields as well as their
// values. Bodies that still collide are told apart by the map's equality test.
size_t AnimalModels::BodyHash::operator()(const AnimalBody& body) const {
    size_t h = std::hash<bool>()(body.antlers) * 31 + std::hash<bool>()(body.tusks);
    for (float v : {body.girth, body.leg_length, body.leg_thickness, body.neck, body.head, body.snout, body.ears,
                    body.ear_width, body.ear_round, body.tail_length, body.tail_thickness, body.hump})
        h = h * 1000003u ^ std::hash<float>()(v);
    return h;
}

const AnimalModels::Model& AnimalModels::model(const AnimalBody& body) {
    auto it = models_.find(body);
    if (it == models_.end()) {
        std::vector<SkinnedMeshData> meshes;
        {
            std::lock_guard<std::mutex> lock(ahead_.mutex);
            // Marking the body as asked for stops a later build_ahead from making it again. A body
            // that a worker is still building is not waited for: nothing is found in the store, so
            // it is built below, outside the lock.
            ahead_.bodies_asked.insert(body);
            if (auto built = ahead_.meshes.find(body); built != ahead_.meshes.end()) {
                meshes = std::move(built->second);
                ahead_.meshes.erase(built);
            }
        }
        if (meshes.empty()) meshes = build_animal_meshes(body, kTriangles);
        // Needs three meshes, so kTriangles must keep three targets, ordered from near to
        // farthest.
        Model m{{renderer_.add_skinned_mesh(meshes[0]), renderer_.add_skinned_mesh(meshes[1]),
                 renderer_.add_skinned_mesh(meshes[2])},
                AnimalSkeleton(body)};
        it = models_.emplace(body, m).first;
    }
    return it->second;
}

// Reads only the name, pattern and colours. Coats that differ just in scale or seed hash alike and
// are left to the equality test.
size_t AnimalModels::CoatHash::operator()(const Texture& coat) const {
    size_t h = std::hash<std::string>()(coat.name()) * 31 + size_t(coat.pattern());
    for (float v : {coat.base().r, coat.base().g, coat.base().b, coat.accent().r, coat.accent().g, coat.accent().b})
        h = h * 1000003u ^ std::hash<float>()(v);
    return h;
}

const Texture& AnimalModels::coat_of(const MeshRenderer& renderer) {
    // An animal given only a colour wears a plain coat of it.
    static const Texture plain("plain coat", Texture::Pattern::Plain, Color{1, 1, 1, 1}, Color{1, 1, 1, 1});
    return renderer.material.main_texture.valid() ? renderer.material.main_texture : plain;
}

unsigned AnimalModels::coat(const MeshRenderer& renderer) {
    const Texture& coat = coat_of(renderer);
    auto it = coats_.find(coat);
    if (it == coats_.end()) {
        const std::string identity = coat.identity();
        auto make = [&] {
            {
                std::lock_guard<std::mutex> lock(ahead_.mutex);
                ahead_.coats_asked.insert(identity);
                if (auto built = ahead_.coats.find(identity); built != ahead_.coats.end()) {
                    Pixels pixels = std::move(built->second);
                    ahead_.coats.erase(built);
                    return pixels;
                }
            }
            // The lock is released by now, so painting a coat here does not hold up workers
            // storing theirs.
            return make_coat(coat);
        };
        it = coats_.emplace(coat, textures_.get("coat " + identity, make)).first;
    }
    return it->second;
}

void AnimalModels::build_ahead(const ObjectSet& objects, WorkerPool& workers) {
    std::vector<AnimalBody> bodies;
    std::vector<std::pair<std::string, Texture>> coats;
    {
        std::lock_guard<std::mutex> lock(ahead_.mutex);
        for (const auto& object : objects)
            for (const MeshRenderer* r : object->get_components<MeshRenderer>()) {
                if (r->mesh != Primitive::Animal) continue;
                // The insert succeeds only for the first asker, so ten animals sharing one body
                // and one coat give one mesh job and one coat job. Bodies and coats are copied
                // into the lists, so the jobs never touch the scene's objects.
                if (ahead_.bodies_asked.insert(r->body).second) bodies.push_back(r->body);
                const Texture& coat = coat_of(*r);
                if (std::string identity = coat.identity(); ahead_.coats_asked.insert(identity).second)
                    coats.emplace_back(identity, coat);
            }
    }
    // Each job is one body's meshes or one coat; the slowest body bounds the wait.
    workers.run(bodies.size() + coats.size(), [&](size_t i) {
        // Bodies come first in the numbering, then coats: with 3 bodies and 2 coats, job 4 paints
        // coats[1]. The slow work runs unlocked and only the storing takes the mutex.
        if (i < bodies.size()) {
            std::vector<SkinnedMeshData> meshes = build_animal_meshes(bodies[i], kTriangles);
            std::lock_guard<std::mutex> lock(ahead_.mutex);
            ahead_.meshes.emplace(bodies[i], std::move(meshes));
        } else {
            const auto& [identity, coat] = coats[i - bodies.size()];
            Pixels pixels = make_coat(coat);
            std::lock_guard<std::mutex> lock(ahead_.mutex);
            ahead_.coats.emplace(identity, std::move(pixels));
        }
    });
}

bool AnimalModels::prepare(const MeshRenderer& renderer) {
    // Must be worked out before the two calls below, which fill both maps.
    bool fresh = !models_.count(renderer.body) || !coats_.count(coat_of(renderer));
    model(renderer.body);
    coat(renderer);
    return fresh;
}

SkinnedInstance AnimalModels::instance(const MeshRenderer& renderer, const Mat4& root, Vec4 tint, bool casts_shadow,
                                       Vec3 eye) {
    Pose pose;
    // An enabled Animator wins over an Animation; with neither enabled the default pose stands.
    if (auto* animator = renderer.get_component<Animator>(); animator && animator->enabled()) pose = animator->pose();
    else if (auto* clips = renderer.get_component<Animation>(); clips && clips->enabled()) pose = clips->pose();
    const Model& m = model(renderer.body);
    SkinnedInstance out;
    float distance = glm::distance(Vec3(root[3]), eye);
    // Distance is taken from the root's translation. At 10 m the near mesh is used, at exactly 16
    // m the second, and from 45 m the third; at 42 m an animal has the second mesh and no shadow.
    out.mesh = m.meshes[distance < kNearEnds ? 0 : distance < kFarEnds ? 1 : 2];
    out.texture = coat(renderer);
    out.casts_shadow = casts_shadow && distance < kShadowDistance;
    out.tint = tint;
    out.bones = m.skeleton.skin_matrices(pose, root);
    return out;
}

}  // namespace wc
