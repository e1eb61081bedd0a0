#include "platform/nav/Navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/nav/FarWalker.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBake.h"
#include "platform/physics/Rigidbody.h"

namespace wc {

using namespace detail;

Navigation& navigation(Engine& engine) { return *engine.system<Navigation>(); }

namespace {

const char* const kAreaNames[] = {"Default", "Not Walkable", "Jump"};
// The crowd starts with room for this many agents and doubles when it is full.
constexpr int kFirstCrowdSize = 256;
// How far from an agent or a destination the mesh is looked for.
constexpr float kPlaceExtents[3] = {2, 4, 2};
// An agent this close to its destination (or its stopping distance) has arrived.
constexpr float kArrivalSlack = 0.1f;
// An agent's object moved by less than this (horizontally) slides along the mesh; further, it is put down anew.
constexpr float kSlideLimit = 2.0f;
// Agents farther than this from the main camera leave the crowd and walk on a walker of their own,
// without steering round one another (most of a crowd's cost); nearer than the second figure they
// join the crowd again.
constexpr float kFarFromCamera = 70;
constexpr float kNearCamera = 60;
// A crowd agent's corridor holds 256 polygons and Detour stops the program on a path that fills it,
// so a longer walk goes in legs of at most this many, the next asked for as one nears its end.
constexpr int kCrowdLeg = 128;
constexpr float kLegEndNear = 3;
// Meshes a run whose cache cannot be written (a full or read-only disk) keeps in memory, so it bakes
// each scene once, as a run with a cache does: baking at every load costs the bake's time again and
// leaves the heaps of the bake's threads holding a little more each time (memory grew some 10 % in
// an hour's soak on a full disk). The oldest go first beyond this.
constexpr size_t kKeptMeshBytes = 16 << 20;

struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

std::string vec_text(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
    return buf;
}

}  // namespace

struct Navigation::Impl {
    NavMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    // Connected part of the mesh each polygon belongs to, by tile then polygon, for reachability.
    std::vector<std::vector<int>> islands;
    std::vector<NavMeshAgent*> agents;                // every enabled agent, on the mesh or waiting for one
    std::vector<NavMeshAgent*> by_slot;               // the agent in each crowd slot
    std::vector<std::unique_ptr<FarWalker>> walkers;  // the far agents' walks, by slot
    std::vector<int> free_walkers;
    std::optional<Vec3> camera;  // where the main camera was last seen
    // The mesh keeps the frame it was baked in; it moves with `frame` (see the header).
    Ref<GameObject> frame;
    Vec3 frame_at_bake{0};
    // Meshes baked this run while the cache is given up, oldest first, by input hash.
    std::vector<std::pair<uint64_t, BakedMesh>> kept;
    // The tiles found for a scene still loading, taken by its bake when the input is the same.
    std::optional<FoundMesh> found_ahead;
    // Guards `kept`, `found_ahead` and the cache, which a loading scene's worker uses too.
    std::mutex finding;

    const BakedMesh* kept_mesh(uint64_t hash) const {
        for (const auto& [h, mesh] : kept)
            if (h == hash) return &mesh;
        return nullptr;
    }
    void keep(uint64_t hash, const BakedMesh& mesh) {
        kept.emplace_back(hash, mesh);
        size_t bytes = 0;
        for (const auto& [h, kept_one] : kept)
            for (const auto& tile : kept_one.tiles) bytes += tile.size();
        while (!kept.empty() && bytes > kKeptMeshBytes) {
            for (const auto& tile : kept.front().second.tiles) bytes -= tile.size();
            kept.erase(kept.begin());
        }
    }

    Vec3 offset() const { return frame ? frame->transform().position() - frame_at_bake : Vec3(0); }
    Vec3 to_mesh(Vec3 world) const { return world - offset(); }
    Vec3 to_world(Vec3 on_mesh) const { return on_mesh + offset(); }
    Vec3 mesh_position(const NavMeshAgent& a) const { return to_mesh(a.transform().position()); }
    bool moved(const NavMeshAgent& a) const { return glm::length(mesh_position(a) - a.written_position_) > 1e-4f; }

    // Moves the agent's object to a mesh point and remembers where it was put.
    void put(NavMeshAgent& a, Vec3 on) {
        a.transform().set_position(to_world(on));
        a.written_position_ = on;
    }

    dtQueryFilter filter(int area_mask) const {
        dtQueryFilter f;
        f.setIncludeFlags(static_cast<unsigned short>(area_mask & 0xffff));
        return f;
    }

    bool nearest(Vec3 p, const float* extents, dtPolyRef& ref, Vec3& out, int area_mask = kAllAreas) const {
        if (!query) return false;
        dtQueryFilter f = filter(area_mask);
        float nearest[3];
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(&p.x, extents, &f, &ref, nearest)) || !ref) return false;
        out = Vec3(nearest[0], nearest[1], nearest[2]);
        return true;
    }

    int island_of(dtPolyRef ref) const {
        unsigned salt, tile, poly;
        mesh->decodePolyId(ref, salt, tile, poly);
        return tile < islands.size() && poly < islands[tile].size() ? islands[tile][poly] : -1;
    }

    void find_islands() {
        islands.assign(size_t(mesh->getMaxTiles()), {});
        const dtNavMesh& m = *mesh;
        for (int t = 0; t < m.getMaxTiles(); ++t)
            if (const dtMeshTile* tile = m.getTile(t); tile->header)
                islands[size_t(t)].assign(size_t(tile->header->polyCount), -1);
        int next = 0;
        std::vector<dtPolyRef> stack;
        for (int t = 0; t < m.getMaxTiles(); ++t) {
            const dtMeshTile* tile = m.getTile(t);
            if (!tile->header) continue;
            for (int p = 0; p < tile->header->polyCount; ++p) {
                if (islands[size_t(t)][size_t(p)] >= 0) continue;
                int id = next++;
                islands[size_t(t)][size_t(p)] = id;
                stack.assign(1, m.getPolyRefBase(tile) | dtPolyRef(p));
                while (!stack.empty()) {
                    dtPolyRef ref = stack.back();
                    stack.pop_back();
                    const dtMeshTile* at;
                    const dtPoly* poly;
                    m.getTileAndPolyByRefUnsafe(ref, &at, &poly);
                    for (unsigned l = poly->firstLink; l != DT_NULL_LINK; l = at->links[l].next) {
                        dtPolyRef n = at->links[l].ref;
                        unsigned salt, nt, np;
                        m.decodePolyId(n, salt, nt, np);
                        if (islands[nt][np] >= 0) continue;
                        islands[nt][np] = id;
                        stack.push_back(n);
                    }
                }
            }
        }
    }

    dtCrowdAgentParams params_of(const NavMeshAgent& a) const {
        dtCrowdAgentParams p{};
        p.radius = a.radius();
        p.height = a.height();
        p.maxAcceleration = a.acceleration();
        p.maxSpeed = a.speed();
        p.collisionQueryRange = a.radius() * 12;
        p.pathOptimizationRange = a.radius() * 30;
        p.separationWeight = 2;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        return p;
    }

    FarWalker& walker(const NavMeshAgent& a) const { return *walkers[size_t(a.slot_)]; }
    const dtCrowdAgent& crowd_agent(const NavMeshAgent& a) const { return *crowd->getAgent(a.slot_); }
    const dtQueryFilter& walk_filter() const { return *crowd->getFilter(0); }

    // Of an agent on the mesh, in the mesh's frame.
    Vec3 position_of(const NavMeshAgent& a) const {
        if (a.far_) return walker(a).position();
        const float* p = crowd_agent(a).npos;
        return Vec3(p[0], p[1], p[2]);
    }
    Vec3 velocity_of(const NavMeshAgent& a) const {
        if (a.far_) return walker(a).velocity();
        const float* v = crowd_agent(a).vel;
        return Vec3(v[0], v[1], v[2]);
    }
    dtPolyRef poly_of(const NavMeshAgent& a) const {
        return a.far_ ? walker(a).poly() : crowd_agent(a).corridor.getFirstPoly();
    }

    void look_for_camera(const World& world) {
        Camera* c = Camera::main(world);
        camera = c ? std::optional<Vec3>(c->transform().position()) : std::nullopt;
    }

    // Whether the agent belongs far from the camera; between the two distances it stays on its side.
    bool far_from_camera(const NavMeshAgent& a) const {
        if (!camera) return false;
        Vec3 d = a.transform().position() - *camera;
        float flat = glm::length(Vec3(d.x, 0, d.z));
        return flat > kFarFromCamera || (a.far_ && flat >= kNearCamera);
    }

    // Puts the agent at mesh point `on` of polygon `poly`, moving at `velocity`, with no path: on a
    // walker of its own when `far`, else in the crowd (false when that cannot grow).
    bool settle(NavMeshAgent& a, bool far, dtPolyRef poly, Vec3 on, Vec3 velocity) {
        if (far) {
            if (free_walkers.empty()) {
                free_walkers.push_back(int(walkers.size()));
                walkers.push_back(std::make_unique<FarWalker>());
            }
            a.slot_ = free_walkers.back();
            free_walkers.pop_back();
            walkers[size_t(a.slot_)]->start(poly, on, velocity);
        } else {
            dtCrowdAgentParams p = params_of(a);
            int slot = crowd->addAgent(&on.x, &p);
            if (slot < 0 && grow_crowd()) slot = crowd->addAgent(&on.x, &p);
            if (slot < 0) return false;
            a.slot_ = slot;
            by_slot[size_t(slot)] = &a;
            dtVcopy(crowd->getEditableAgent(slot)->vel, &velocity.x);
        }
        a.far_ = far;
        return true;
    }

    // Puts the agent on the mesh at the point nearest `at` (in the mesh's frame); false when there is none near.
    bool place(NavMeshAgent& a, Vec3 at) {
        if (!crowd) return false;
        dtPolyRef ref;
        Vec3 on;
        if (!nearest(at, kPlaceExtents, ref, on) || !settle(a, far_from_camera(a), ref, on, Vec3(0))) return false;
        hold_height(a, true);
        put(a, on);
        return true;
    }

    // While the agent is on the mesh it sets its object's height; the object's body leaves that
    // axis alone instead of falling a step and being lifted back every frame.
    static void hold_height(NavMeshAgent& a, bool held) {
        if (auto* body = a.get_component<Rigidbody>()) body->set_height_held(held);
    }

    void make_crowd(int size) {
        crowd.reset(dtAllocCrowd());
        crowd->init(size, 4.0f, mesh.get());
        by_slot.assign(size_t(size), nullptr);
    }

    // A crowd twice the size, holding every agent where it is, walking where it walked.
    bool grow_crowd() {
        if (!crowd || by_slot.size() >= size_t(std::numeric_limits<int>::max() / 2)) return false;
        struct Walk {
            NavMeshAgent* agent;
            Vec3 at, velocity;
        };
        std::vector<Walk> walks;
        for (NavMeshAgent* a : by_slot) {
            if (!a) continue;
            walks.push_back({a, position_of(*a), velocity_of(*a)});
            a->slot_ = -1;
        }
        make_crowd(int(by_slot.size()) * 2);
        for (Walk& w : walks) {
            settle(*w.agent, false, 0, w.at, w.velocity);
            if (w.agent->has_path_ && !request(*w.agent, w.agent->destination_)) w.agent->has_path_ = false;
        }
        return true;
    }

    // Takes the agent off its walker or out of the crowd.
    void leave(NavMeshAgent& a) {
        if (a.far_) free_walkers.push_back(a.slot_);
        else {
            crowd->removeAgent(a.slot_);
            by_slot[size_t(a.slot_)] = nullptr;
        }
        a.slot_ = -1;
    }

    void unplace(NavMeshAgent& a) {
        if (a.slot_ < 0) return;
        leave(a);
        hold_height(a, false);
    }

    void clear_path(NavMeshAgent& a) {
        a.has_path_ = false;
        if (a.slot_ < 0) return;
        if (a.far_) walker(a).stop();
        else crowd->resetMoveTarget(a.slot_);
    }

    // Agents that crossed the line between near and far change sides (see kFarFromCamera) where
    // they are, at the speed they go, on their way to the same destination.
    void hand_over() {
        for (NavMeshAgent* a : agents) {
            if (a->slot_ < 0) continue;
            bool far = far_from_camera(*a);
            if (far == a->far_) continue;
            Vec3 at = position_of(*a), velocity = velocity_of(*a);
            dtPolyRef poly = poly_of(*a);
            leave(*a);
            if (!settle(*a, far, poly, at, velocity)) settle(*a, true, poly, at, velocity);
            if (a->has_path_ && !request(*a, a->destination_)) a->has_path_ = false;
        }
    }

    // Follows an agent's object that something else moved. A short push slides the agent along the
    // mesh (so a body's gravity cannot take it off); a long move, or a teleport, puts it down anew
    // at rest, keeping its walk.
    void follow_object(NavMeshAgent& a, bool teleport) {
        Vec3 p = mesh_position(a);
        Vec3 step = p - a.written_position_;
        if (!teleport && glm::length(Vec3(step.x, 0, step.z)) < kSlideLimit) {
            if (a.far_) walker(a).slide(p, *query, walk_filter());
            else {
                dtCrowdAgent* ag = crowd->getEditableAgent(a.slot_);
                ag->corridor.movePosition(&p.x, query.get(), &walk_filter());
                dtVcopy(ag->npos, ag->corridor.getPos());
            }
            put(a, position_of(a));
            hold_height(a, true);  // a body given to the object after it was placed
            return;
        }
        bool had_path = a.has_path_;
        unplace(a);
        if (!place(a, p)) {
            a.has_path_ = false;
            return;
        }
        if (had_path) request(a, a.destination_);
    }

    // `target` and the destination kept are in the mesh's frame.
    bool request(NavMeshAgent& a, Vec3 target) {
        dtPolyRef goal, start;
        Vec3 on, here;
        if (!nearest(target, kPlaceExtents, goal, on)) return false;
        start = poly_of(a);
        if (!start && !nearest(position_of(a), kPlaceExtents, start, here)) return false;
        a.destination_ = on;
        if (island_of(start) != island_of(goal)) {
            // The target lies on a part of the mesh this agent cannot walk to.
            clear_path(a);
            return true;
        }
        if (!a.far_) send_crowd_agent(a, start, goal, on);
        else if (!walker(a).walk_to(goal, on, *query, walk_filter())) {
            clear_path(a);
            return true;
        }
        a.has_path_ = true;
        return true;
    }

    // Sends a crowd agent to `on`, or to the end of a first leg of at most kCrowdLeg polygons.
    void send_crowd_agent(NavMeshAgent& a, dtPolyRef start, dtPolyRef goal, Vec3 on) {
        dtPolyRef path[kCrowdLeg];
        int count = 0;
        Vec3 here = position_of(a), leg_end = on;
        a.leg_ends_short_ = dtStatusSucceed(
                                query->findPath(start, goal, &here.x, &on.x, &walk_filter(), path, &count, kCrowdLeg)) &&
                            count > 0 && path[count - 1] != goal;
        if (a.leg_ends_short_) {
            goal = path[count - 1];
            query->closestPointOnPoly(goal, &on.x, &leg_end.x, nullptr);
        }
        crowd->requestMoveTarget(a.slot_, goal, &leg_end.x);
    }

    // A crowd agent near the end of a leg that stops short asks for the rest from where it is.
    void walk_next_leg(NavMeshAgent& a) {
        if (a.far_ || !a.leg_ends_short_ || !a.has_path_) return;
        const float* leg_end = crowd_agent(a).targetPos;
        if (glm::length(Vec3(leg_end[0], leg_end[1], leg_end[2]) - position_of(a)) >= kLegEndNear) return;
        dtPolyRef leg_was = crowd_agent(a).targetRef;
        request(a, a.destination_);
        // A leg found again that gets no nearer: its end is as far as the walk goes.
        if (a.leg_ends_short_ && crowd_agent(a).targetRef == leg_was) a.leg_ends_short_ = false;
    }

    float remaining(const NavMeshAgent& a) const {
        if (!crowd || a.slot_ < 0 || !a.has_path_) return 0;
        Vec3 p = position_of(a);
        int count = a.far_ ? walker(a).corner_count() : crowd_agent(a).ncorners;
        const float* corners = a.far_ ? walker(a).corners() : crowd_agent(a).cornerVerts;
        const unsigned char* flags = a.far_ ? walker(a).corner_flags() : crowd_agent(a).cornerFlags;
        if (count == 0) return glm::length(a.destination_ - p);
        float total = 0;
        for (int i = 0; i < count; ++i) {
            Vec3 c(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
            total += glm::length(c - p);
            p = c;
        }
        bool short_of_destination = !(flags[count - 1] & DT_STRAIGHTPATH_END) || (!a.far_ && a.leg_ends_short_);
        if (short_of_destination) total += glm::length(a.destination_ - p);
        return total;
    }

    void forget_mesh() {
        for (NavMeshAgent* a : agents) unplace(*a);
        walkers.clear();
        free_walkers.clear();
        crowd.reset();
        query.reset();
        mesh.reset();
    }
};

Navigation::Navigation(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

Navigation::~Navigation() = default;

int Navigation::area_from_name(const std::string& name) {
    for (int i = 0; i < int(std::size(kAreaNames)); ++i)
        if (name == kAreaNames[i]) return i;
    return -1;
}

bool Navigation::has_mesh() const { return impl_->mesh != nullptr; }

std::string Navigation::cache_dir() const {
    if (!cache_dir_.empty()) return cache_dir_;
    if (!engine_.config().data_dir.empty()) return engine_.config().data_dir + "/navmesh";
    std::error_code ec;
    return (std::filesystem::temp_directory_path(ec) / "wildclan-navmesh").string();
}

const NavBakeReport& Navigation::bake() {
    auto started = std::chrono::steady_clock::now();
    Impl& m = *impl_;
    m.forget_mesh();
    m.look_for_camera(engine_.world);
    report_ = NavBakeReport{};

    NavInput input = gather_input(engine_.world);
    m.frame = input.frame;
    m.frame_at_bake = input.frame ? input.frame->transform().position() : Vec3(0);
    if (!input.empty()) {
        uint64_t hash = hash_input(input, settings_);
        FoundMesh found;
        {
            std::lock_guard<std::mutex> lock(m.finding);
            report_.found_ahead = m.found_ahead && m.found_ahead->hash == hash;
            if (report_.found_ahead) found = std::move(*m.found_ahead);
            else found = find_mesh(input, hash);
            m.found_ahead.reset();
        }
        for (const std::string& warning : found.warnings) engine_.log.warning(warning);
        report_.input_hash = hash;
        report_.cache_file = cache_file(hash);
        report_.from_cache = found.from_cache;
        report_.from_memory = found.from_memory;
        BakedMesh& baked = found.baked;
        m.mesh = baked.tiles.empty() ? nullptr : make_nav_mesh(baked);
        if (!m.mesh && report_.from_cache) {
            engine_.log.warning("navigation cache " + report_.cache_file + " does not load; baking again");
            report_.from_cache = false;
            if (build_mesh(input, settings_, engine_.workers, baked)) m.mesh = make_nav_mesh(baked);
        }
        report_.tiles = int(baked.tiles.size());
    }
    if (m.mesh) {
        m.query.reset(dtAllocNavMeshQuery());
        m.query->init(m.mesh.get(), 4096);
        m.make_crowd(kFirstCrowdSize);
        m.find_islands();
        for (int t = 0; t < m.mesh->getMaxTiles(); ++t)
            if (const dtMeshTile* tile = static_cast<const dtNavMesh&>(*m.mesh).getTile(t); tile->header)
                report_.polygons += tile->header->polyCount;
        report_.has_mesh = true;
        for (NavMeshAgent* a : m.agents) m.place(*a, m.mesh_position(*a));
    }
    report_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (report_.has_mesh) {
        char line[160];
        std::snprintf(line, sizeof line, "navigation mesh: %d tiles, %d polygons, %s%s in %.3f s", report_.tiles,
                      report_.polygons,
                      report_.from_cache    ? "read from the cache"
                      : report_.from_memory ? "kept in memory"
                                            : "baked",
                      report_.found_ahead ? " while the scene loaded" : "", report_.seconds);
        engine_.log.debug(line);
    }
    return report_;
}

std::string Navigation::cache_file(uint64_t hash) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(hash));
    return cache_dir() + "/" + name;
}

FoundMesh Navigation::find_mesh(const NavInput& input, uint64_t hash) {
    Impl& m = *impl_;
    FoundMesh found;
    found.hash = hash;
    std::string file = cache_file(hash);
    std::string error;
    found.from_cache = load_mesh(file, hash, found.baked, error);
    if (!error.empty()) found.warnings.push_back("navigation cache " + error + "; baking again");
    const BakedMesh* kept = found.from_cache ? nullptr : m.kept_mesh(hash);
    if (kept) {
        found.baked = *kept;
        found.from_memory = true;
    } else if (!found.from_cache && build_mesh(input, settings_, engine_.workers, found.baked)) {
        if (!cache_given_up_ && !save_mesh(file, hash, found.baked, error)) {
            // Given up for the run at the first failure: one warning, and no try at each scene load.
            cache_given_up_ = true;
            found.warnings.push_back("navigation cache: " + error + "; this run keeps its meshes in memory instead");
        }
        if (cache_given_up_) m.keep(hash, found.baked);
    }
    return found;
}

bool Navigation::sample_position(Vec3 source, NavMeshHit& hit, float max_distance, int area_mask) const {
    hit = NavMeshHit{};
    if (!(max_distance >= 0)) return false;
    float extents[3] = {max_distance, max_distance, max_distance};
    dtPolyRef ref;
    Vec3 on;
    Vec3 from = impl_->to_mesh(source);
    if (!impl_->nearest(from, extents, ref, on, area_mask)) return false;
    float d = glm::length(on - from);
    if (d > max_distance) return false;
    unsigned char area = 0;
    impl_->mesh->getPolyArea(ref, &area);
    hit = {true, impl_->to_world(on), d, 1 << area};
    return true;
}

bool Navigation::reachable(Vec3 from, Vec3 to) const {
    dtPolyRef a, b;
    Vec3 on;
    return impl_->nearest(impl_->to_mesh(from), kPlaceExtents, a, on) &&
           impl_->nearest(impl_->to_mesh(to), kPlaceExtents, b, on) && impl_->island_of(a) == impl_->island_of(b);
}

void Navigation::scene_built(const ObjectSet& objects) {
    NavInput input = gather_input(objects);
    if (input.empty()) return;
    uint64_t hash = hash_input(input, settings_);
    std::lock_guard<std::mutex> lock(impl_->finding);
    impl_->found_ahead = find_mesh(input, hash);
}

void Navigation::scene_loaded() { bake(); }

void Navigation::scene_unloading() {
    impl_->forget_mesh();
    impl_->frame = nullptr;
}

void Navigation::advance(float dt) {
    Impl& m = *impl_;
    if (!m.crowd || dt <= 0) return;
    m.look_for_camera(engine_.world);
    for (NavMeshAgent* a : m.agents) {
        if (a->slot_ < 0) m.place(*a, m.mesh_position(*a));
        else if (m.moved(*a)) m.follow_object(*a, false);
    }
    m.hand_over();
    m.crowd->update(dt, nullptr);
    for (NavMeshAgent* a : m.agents) {
        if (a->slot_ < 0) continue;
        if (a->far_) m.walker(*a).advance(dt, a->speed(), a->acceleration(), a->radius() * 2, *m.query, m.walk_filter());
        else m.walk_next_leg(*a);
        // Nothing else moved the object since the frame began (see above): one standing still is left alone.
        if (Vec3 at = m.position_of(*a); at != a->written_position_) m.put(*a, at);
        Transform& t = a->transform();
        Vec3 v = m.velocity_of(*a);
        v.y = 0;
        if (glm::length(v) > 1e-3f) t.set_rotation(rotate_towards(t.rotation(), look_rotation(v), a->angular_speed() * dt));
        if (a->has_path_ && m.remaining(*a) <= std::max(a->stopping_distance(), kArrivalSlack)) m.clear_path(*a);
    }
}

void Navigation::object_teleported(GameObject& object) {
    for (NavMeshAgent* a : impl_->agents)
        if (a->transform().is_child_of(object.transform()) && a->slot_ >= 0) impl_->follow_object(*a, true);
}

void Navigation::describe(const GameObject& object, std::string& out) const {
    for (auto& comp : object.components()) {
        auto* a = dynamic_cast<NavMeshAgent*>(comp.get());
        if (!a) continue;
        out += "  navigation: agent " + std::string(a->is_on_nav_mesh() ? "on the mesh" : "off the mesh") +
               (a->has_path() ? ", walking to " + vec_text(agent_destination(*a)) + ", " +
                                    std::to_string(agent_remaining_distance(*a)) + " to go"
                              : ", no path") +
               ", velocity " + vec_text(agent_velocity(*a)) + "\n";
    }
}

void Navigation::agent_enabled(NavMeshAgent& agent) {
    impl_->agents.push_back(&agent);
    impl_->look_for_camera(engine_.world);
    impl_->place(agent, impl_->mesh_position(agent));
}

void Navigation::agent_disabled(NavMeshAgent& agent) {
    impl_->unplace(agent);
    agent.has_path_ = false;
    auto& list = impl_->agents;
    list.erase(std::remove(list.begin(), list.end(), &agent), list.end());
}

bool Navigation::agent_set_destination(NavMeshAgent& agent, Vec3 target) {
    Impl& m = *impl_;
    if (agent.slot_ < 0 && !m.place(agent, m.mesh_position(agent))) return false;
    if (m.moved(agent)) m.follow_object(agent, false);
    if (agent.slot_ < 0) return false;
    return m.request(agent, m.to_mesh(target));
}

Vec3 Navigation::agent_destination(const NavMeshAgent& agent) const { return impl_->to_world(agent.destination_); }

void Navigation::agent_reset_path(NavMeshAgent& agent) { impl_->clear_path(agent); }

void Navigation::agent_changed(NavMeshAgent& agent) {
    if (!impl_->crowd || agent.slot_ < 0 || agent.far_) return;  // a walker reads them as it goes
    dtCrowdAgentParams p = impl_->params_of(agent);
    impl_->crowd->updateAgentParameters(agent.slot_, &p);
}

Vec3 Navigation::agent_velocity(const NavMeshAgent& agent) const {
    if (!impl_->crowd || agent.slot_ < 0) return Vec3(0);
    return impl_->velocity_of(agent);
}

float Navigation::agent_remaining_distance(const NavMeshAgent& agent) const { return impl_->remaining(agent); }

void Navigation::agent_warp(NavMeshAgent& agent, Vec3 position) {
    agent.transform().set_position(position);
    if (agent.slot_ >= 0) impl_->follow_object(agent, true);
}

}  // namespace wc
