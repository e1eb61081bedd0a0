#include "platform/nav/Navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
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
// Agents farther than this from the main camera walk their paths without steering round one
// another, which is most of a crowd's cost; nearer than the second figure they steer again.
constexpr float kFarFromCamera = 70;
constexpr float kNearCamera = 60;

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
    std::vector<NavMeshAgent*> agents;  // every enabled agent, on the mesh or waiting for one
    std::vector<NavMeshAgent*> by_slot;  // the agent in each crowd slot
    // The mesh keeps the frame it was baked in; it moves with `frame` (see the header).
    Ref<GameObject> frame;
    Vec3 frame_at_bake{0};

    Vec3 offset() const { return frame ? frame->transform().position() - frame_at_bake : Vec3(0); }
    Vec3 to_mesh(Vec3 world) const { return world - offset(); }
    Vec3 to_world(Vec3 on_mesh) const { return on_mesh + offset(); }
    Vec3 mesh_position(const NavMeshAgent& a) const { return to_mesh(a.transform().position()); }
    bool moved(const NavMeshAgent& a) const { return glm::length(mesh_position(a) - a.written_position_) > 1e-4f; }

    // Moves the agent's object to a mesh point and remembers where it was put.
    void put(NavMeshAgent& a, Vec3 on) {
        a.transform().set_position(to_world(on));
        a.written_position_ = mesh_position(a);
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
            if (const dtMeshTile* tile = m.getTile(t); tile->header) islands[size_t(t)].assign(size_t(tile->header->polyCount), -1);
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
        return params_of(a, !a.far_);
    }
    dtCrowdAgentParams params_of(const NavMeshAgent& a, bool steering) const {
        dtCrowdAgentParams p{};
        p.radius = a.radius();
        p.height = a.height();
        p.maxAcceleration = a.acceleration();
        p.maxSpeed = a.speed();
        p.collisionQueryRange = a.radius() * 12;
        p.pathOptimizationRange = a.radius() * 30;
        p.separationWeight = 2;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (steering) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        return p;
    }

    // Puts the agent in the crowd at the mesh point nearest `at` (in the mesh's frame); false when there is none near.
    bool place(NavMeshAgent& a, Vec3 at) {
        if (!crowd) return false;
        dtPolyRef ref;
        Vec3 on;
        if (!nearest(at, kPlaceExtents, ref, on)) return false;
        dtCrowdAgentParams p = params_of(a);
        int slot = crowd->addAgent(&on.x, &p);
        if (slot < 0 && grow_crowd()) slot = crowd->addAgent(&on.x, &p);
        if (slot < 0) return false;
        a.crowd_index_ = slot;
        by_slot[size_t(slot)] = &a;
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
            const dtCrowdAgent* ag = crowd->getAgent(a->crowd_index_);
            walks.push_back({a, Vec3(ag->npos[0], ag->npos[1], ag->npos[2]), Vec3(ag->vel[0], ag->vel[1], ag->vel[2])});
            a->crowd_index_ = -1;
        }
        make_crowd(int(by_slot.size()) * 2);
        for (Walk& w : walks) {
            dtCrowdAgentParams p = params_of(*w.agent);
            int slot = crowd->addAgent(&w.at.x, &p);
            w.agent->crowd_index_ = slot;
            by_slot[size_t(slot)] = w.agent;
            dtVcopy(crowd->getEditableAgent(slot)->vel, &w.velocity.x);
            if (w.agent->has_path_ && !request(*w.agent, w.agent->destination_)) w.agent->has_path_ = false;
        }
        return true;
    }

    void unplace(NavMeshAgent& a) {
        if (a.crowd_index_ < 0) return;
        if (crowd) crowd->removeAgent(a.crowd_index_);
        by_slot[size_t(a.crowd_index_)] = nullptr;
        a.crowd_index_ = -1;
        hold_height(a, false);
    }

    void clear_path(NavMeshAgent& a) {
        a.has_path_ = false;
        if (crowd && a.crowd_index_ >= 0) crowd->resetMoveTarget(a.crowd_index_);
    }

    // Far agents stop steering round one another, near ones start again (see kFarFromCamera).
    void mark_far_agents(const World& world) {
        Camera* camera = Camera::main(world);
        for (NavMeshAgent* a : agents) {
            if (a->crowd_index_ < 0) continue;
            bool far = a->far_;
            if (!camera) far = false;
            else {
                Vec3 d = a->transform().position() - camera->transform().position();
                float flat = glm::length(Vec3(d.x, 0, d.z));
                if (flat > kFarFromCamera) far = true;
                else if (flat < kNearCamera) far = false;
            }
            if (far == a->far_) continue;
            a->far_ = far;
            dtCrowdAgentParams p = params_of(*a);
            crowd->updateAgentParameters(a->crowd_index_, &p);
        }
    }

    // Follows an agent's object that something else moved. A short push slides the agent along the
    // mesh (so a body's gravity cannot take it off); a long move, or a teleport, puts it down anew
    // at rest, keeping its walk.
    void follow_object(NavMeshAgent& a, bool teleport) {
        Vec3 p = mesh_position(a);
        Vec3 step = p - a.written_position_;
        if (!teleport && glm::length(Vec3(step.x, 0, step.z)) < kSlideLimit) {
            dtCrowdAgent* ag = crowd->getEditableAgent(a.crowd_index_);
            ag->corridor.movePosition(&p.x, query.get(), crowd->getFilter(0));
            dtVcopy(ag->npos, ag->corridor.getPos());
            put(a, Vec3(ag->npos[0], ag->npos[1], ag->npos[2]));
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
        const dtCrowdAgent* ag = crowd->getAgent(a.crowd_index_);
        start = ag->corridor.getFirstPoly();
        if (!start && !nearest(Vec3(ag->npos[0], ag->npos[1], ag->npos[2]), kPlaceExtents, start, here)) return false;
        a.destination_ = on;
        if (island_of(start) != island_of(goal)) {
            // The target lies on a part of the mesh this agent cannot walk to.
            clear_path(a);
            return true;
        }
        crowd->requestMoveTarget(a.crowd_index_, goal, &on.x);
        a.has_path_ = true;
        return true;
    }

    float remaining(const NavMeshAgent& a) const {
        if (!crowd || a.crowd_index_ < 0 || !a.has_path_) return 0;
        const dtCrowdAgent* ag = crowd->getAgent(a.crowd_index_);
        Vec3 p(ag->npos[0], ag->npos[1], ag->npos[2]);
        if (ag->ncorners == 0) return glm::length(a.destination_ - p);
        float total = 0;
        for (int i = 0; i < ag->ncorners; ++i) {
            Vec3 c(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
            total += glm::length(c - p);
            p = c;
        }
        if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) total += glm::length(a.destination_ - p);
        return total;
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
    for (NavMeshAgent* a : m.agents) m.unplace(*a);
    m.crowd.reset();
    m.query.reset();
    m.mesh.reset();
    report_ = NavBakeReport{};

    NavInput input = gather_input(engine_.world);
    m.frame = input.frame;
    m.frame_at_bake = input.frame ? input.frame->transform().position() : Vec3(0);
    if (!input.empty()) {
        uint64_t hash = hash_input(input, settings_);
        char name[32];
        std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(hash));
        report_.input_hash = hash;
        report_.cache_file = cache_dir() + "/" + name;
        BakedMesh baked;
        std::string error;
        report_.from_cache = load_mesh(report_.cache_file, hash, baked, error);
        if (!error.empty()) engine_.log.warning("navigation cache " + error + "; baking again");
        if (!report_.from_cache && build_mesh(input, settings_, baked) && !save_mesh(report_.cache_file, hash, baked, error))
            engine_.log.warning("navigation cache: " + error);
        m.mesh = baked.tiles.empty() ? nullptr : make_nav_mesh(baked);
        if (!m.mesh && report_.from_cache) {
            engine_.log.warning("navigation cache " + report_.cache_file + " does not load; baking again");
            report_.from_cache = false;
            if (build_mesh(input, settings_, baked)) m.mesh = make_nav_mesh(baked);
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
        std::snprintf(line, sizeof line, "navigation mesh: %d tiles, %d polygons, %s in %.3f s", report_.tiles,
                      report_.polygons, report_.from_cache ? "read from the cache" : "baked", report_.seconds);
        engine_.log.debug(line);
    }
    return report_;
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
           impl_->nearest(impl_->to_mesh(to), kPlaceExtents, b, on) &&
           impl_->island_of(a) == impl_->island_of(b);
}

void Navigation::scene_loaded() { bake(); }

void Navigation::scene_unloading() {
    for (NavMeshAgent* a : impl_->agents) impl_->unplace(*a);
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();
    impl_->frame = nullptr;
}

void Navigation::advance(float dt) {
    Impl& m = *impl_;
    if (!m.crowd || dt <= 0) return;
    for (NavMeshAgent* a : m.agents) {
        if (a->crowd_index_ < 0) m.place(*a, m.mesh_position(*a));
        else if (m.moved(*a)) m.follow_object(*a, false);
    }
    m.mark_far_agents(engine_.world);
    m.crowd->update(dt, nullptr);
    for (NavMeshAgent* a : m.agents) {
        if (a->crowd_index_ < 0) continue;
        const dtCrowdAgent* ag = m.crowd->getAgent(a->crowd_index_);
        m.put(*a, Vec3(ag->npos[0], ag->npos[1], ag->npos[2]));
        Transform& t = a->transform();
        Vec3 v(ag->vel[0], 0, ag->vel[2]);
        if (glm::length(v) > 1e-3f)
            t.set_rotation(rotate_towards(t.rotation(), look_rotation(v), a->angular_speed() * dt));
        if (a->has_path_ && m.remaining(*a) <= std::max(a->stopping_distance(), kArrivalSlack)) m.clear_path(*a);
    }
}

void Navigation::object_teleported(GameObject& object) {
    for (NavMeshAgent* a : impl_->agents)
        if (a->transform().is_child_of(object.transform()) && a->crowd_index_ >= 0) impl_->follow_object(*a, true);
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
    if (agent.crowd_index_ < 0 && !m.place(agent, m.mesh_position(agent))) return false;
    if (m.moved(agent)) m.follow_object(agent, false);
    if (agent.crowd_index_ < 0) return false;
    return m.request(agent, m.to_mesh(target));
}

Vec3 Navigation::agent_destination(const NavMeshAgent& agent) const { return impl_->to_world(agent.destination_); }

void Navigation::agent_reset_path(NavMeshAgent& agent) { impl_->clear_path(agent); }

void Navigation::agent_changed(NavMeshAgent& agent) {
    if (!impl_->crowd || agent.crowd_index_ < 0) return;
    dtCrowdAgentParams p = impl_->params_of(agent);
    impl_->crowd->updateAgentParameters(agent.crowd_index_, &p);
}

Vec3 Navigation::agent_velocity(const NavMeshAgent& agent) const {
    if (!impl_->crowd || agent.crowd_index_ < 0) return Vec3(0);
    const float* v = impl_->crowd->getAgent(agent.crowd_index_)->vel;
    return Vec3(v[0], v[1], v[2]);
}

float Navigation::agent_remaining_distance(const NavMeshAgent& agent) const { return impl_->remaining(agent); }

void Navigation::agent_warp(NavMeshAgent& agent, Vec3 position) {
    agent.transform().set_position(position);
    if (agent.crowd_index_ >= 0) impl_->follow_object(agent, true);
}

}  // namespace wc
