/*
 * Turns the still colliders of a scene into Detour tile data, and keeps that data in a file so the
 * next run can skip the work. Colliders are gathered into a list of boxes and terrain grids, whose
 * hash tells one input from another. The list is cut into triangle patches, and each tile is built
 * from the patches it overlaps, on the worker threads and without locks. The tiles then go to
 * disk, or straight into a live mesh that takes its own copy of them. The order of the sources
 * counts throughout: the same colliders in another order give another hash.
 */
#include "platform/nav/NavMeshBake.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/core/WorkerPool.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace wc::detail {

namespace {

// Room a cache file leaves free on its disk, at least: the game's progress needs it first.
constexpr uint64_t kCacheReserveBytes = 1 << 20;

// A box standing in for a collider's shape: half extents in the collider's space.
bool solid_box(const Collider& c, Vec3& half) {
    // Absolute, so a mirrored object still gets positive half extents.
    Vec3 scale = glm::abs(c.transform().lossy_scale());
    // A collider of a kind not tested here returns false, and gather_from leaves it out of the
    // mesh.
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) half = box->size() * scale * 0.5f;
    else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        half = Vec3(sphere->radius() * std::max({scale.x, scale.y, scale.z}));
    else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        // The radius scales by the larger of the two axes across the capsule. With radius 0.5,
        // height 2, direction 1 and scale (1, 2, 3), r is 1.5 and half becomes (1.5, 2, 1.5).
        const int axis = capsule->direction();
        float r = 0;
        for (int i = 0; i < 3; ++i)
            if (i != axis) r = std::max(r, capsule->radius() * scale[i]);
        half = Vec3(r);
        // A capsule shorter than its own width is a sphere, so the half height never drops below
        // r.
        half[axis] = std::max(r, capsule->height() * scale[axis] * 0.5f);
    } else return false;
    return true;
}

// The first point replaces the bounds instead of widening them; otherwise their initial zero would
// pull the world's origin into every mesh.
void grow(NavInput& in, Vec3 p, bool& first) {
    in.bmin = first ? p : glm::min(in.bmin, p);
    in.bmax = first ? p : glm::max(in.bmax, p);
    first = false;
}

// Folds in one word at a time by xor and then multiply, so the order of the values matters as well
// as the values.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void word(uint64_t w) { h = (h ^ w) * 1099511628211ull; }
    // Hashes the bits, not the value: 0 and -0 count as different input.
    void f(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        word(bits);
    }
    void v3(Vec3 v) {
        f(v.x);
        f(v.y);
        f(v.z);
    }
};

// Triangles of one patch of the input, for rasterising the tiles it overlaps.
struct Patch {
    std::vector<float> verts;  // a box's patch holds its 8 corners, in the order of NavSource
    std::vector<int> tris;
    float bmin[3], bmax[3];
    bool solid = false;  // a box, filled from bottom to top rather than only at its faces
};

// Terrain is cut into patches of this many cells a side, so a tile rasterises only the pieces near
// it and not the whole grid.
constexpr int kPatchCells = 32;

// Makes one solid patch for each box and a grid of open patches for each terrain. The bounds of
// each patch are what build_tile uses to pass over those outside its tile.
std::vector<Patch> triangulate(const NavInput& input) {
    std::vector<Patch> out;
    auto bound = [](Patch& p) {
        // Starts inside out, so the first vertex sets both ends.
        for (int k = 0; k < 3; ++k) p.bmin[k] = 1e30f, p.bmax[k] = -1e30f;
        for (size_t i = 0; i < p.verts.size(); i += 3)
            for (int k = 0; k < 3; ++k)
                p.bmin[k] = std::min(p.bmin[k], p.verts[i + k]), p.bmax[k] = std::max(p.bmax[k], p.verts[i + k]);
    };
    for (const NavSource& s : input.sources) {
        if (!s.field) {
            // Indices follow the corner bits set in gather_from (1 is x, 2 is y, 4 is z). Each
            // face is wound to point outward: Recast takes a triangle as walkable only when its
            // normal points up steeply enough, so a reversed top face would be lost.
            static const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                             {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
            Patch p;
            p.solid = true;
            for (const Vec3& c : s.corners) p.verts.insert(p.verts.end(), {c.x, c.y, c.z});
            for (auto& f : faces) p.tris.insert(p.tris.end(), {f[0], f[1], f[2]});
            bound(p);
            out.push_back(std::move(p));
            continue;
        }
        const HeightField& f = *s.field;
        // Samples sit on the cell corners, so there is one cell fewer than samples a side: 100
        // samples make 99 cells, cut into patches of 32, 32, 32 and 3.
        int cells = f.resolution - 1;
        for (int pz = 0; pz < cells; pz += kPatchCells) {
            for (int px = 0; px < cells; px += kPatchCells) {
                Patch p;
                int nx = std::min(kPatchCells, cells - px), nz = std::min(kPatchCells, cells - pz);
                // Runs to nz and nx inclusive, so neighbouring patches repeat the samples on their
                // common edge and leave no gap.
                for (int z = 0; z <= nz; ++z)
                    for (int x = 0; x <= nx; ++x)
                        p.verts.insert(p.verts.end(),
                                       {s.origin.x + float(px + x) * f.cell_x(), s.origin.y + f.at(px + x, pz + z),
                                        s.origin.z + float(pz + z) * f.cell_z()});
                // Split along (x+1, z)-(x, z+1) as the collider does, wound to face up.
                for (int z = 0; z < nz; ++z)
                    for (int x = 0; x < nx; ++x) {
                        // A row holds nx + 1 vertices. With nx = 32, z = 1 and x = 2, the corners
                        // are a = 35, b = 36, c = 68 and d = 69.
                        int a = z * (nx + 1) + x, b = a + 1, c = a + nx + 1, d = c + 1;
                        p.tris.insert(p.tris.end(), {a, c, b, b, c, d});
                    }
                bound(p);
                out.push_back(std::move(p));
            }
        }
    }
    return out;
}

// Recast only marks where faces are, so the ground inside a box would stay open; fill each column
// under the box from where it enters the box to where it leaves it (so a tilted box, a ramp, keeps its
// slope instead of standing as a block as high as its highest corner). Its top face keeps its area.
void fill_solid(rcContext& ctx, const Patch& p, rcHeightfield& hf, int merge) {
    auto corner = [&](int i) {
        return Vec3(p.verts[size_t(i) * 3], p.verts[size_t(i) * 3 + 1], p.verts[size_t(i) * 3 + 2]);
    };
    const Vec3 c0 = corner(0);
    // Corners 1, 2 and 4 each differ from corner 0 in one bit, so these are the box's three edges
    // from that corner.
    const Vec3 axes[3] = {corner(1) - c0, corner(2) - c0, corner(4) - c0};
    // A box with an edge shorter than 0.0001 has no inside to fill; its faces are already
    // rasterised.
    for (const Vec3& a : axes)
        if (glm::dot(a, a) < 1e-8f) return;
    float cs = hf.cs, ch = hf.ch;
    // Only the tile's own cells are visited; a box beyond the tile's edge leaves an empty range.
    int x0 = std::max(0, int(std::floor((p.bmin[0] - hf.bmin[0]) / cs)));
    int x1 = std::min(hf.width - 1, int(std::floor((p.bmax[0] - hf.bmin[0]) / cs)));
    int z0 = std::max(0, int(std::floor((p.bmin[2] - hf.bmin[2]) / cs)));
    int z1 = std::min(hf.height - 1, int(std::floor((p.bmax[2] - hf.bmin[2]) / cs)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            // The column's line (cx, y, cz) is inside while 0 <= dot(point - c0, axis) <= |axis|^2 for each axis.
            Vec3 base(hf.bmin[0] + (float(x) + 0.5f) * cs - c0.x, -c0.y, hf.bmin[2] + (float(z) + 0.5f) * cs - c0.z);
            // The range starts as the box's whole height, and each axis can only narrow it.
            float lo = p.bmin[1], hi = p.bmax[1];
            for (const Vec3& a : axes) {
                // k is the dot product at y = 0, and it changes by a.y for each unit of height.
                // For an upright box from y = 1 to 3, a is (0, 2, 0), k is -2 and len is 4, which
                // gives y0 = 1 and y1 = 3.
                float k = glm::dot(base, a), len = glm::dot(a, a);
                // A level axis does not change along the column, so the column is wholly within
                // its slab or wholly outside, and dividing by a.y would blow up. Setting lo above
                // hi empties the range, and the later steps cannot open it again.
                if (std::abs(a.y) < 1e-6f) {
                    if (k < 0 || k > len) lo = hi + 1;
                    continue;
                }
                // When a.y is negative the line enters at y1 and leaves at y0, hence the min and
                // max below.
                float y0 = -k / a.y, y1 = (len - k) / a.y;
                lo = std::max(lo, std::min(y0, y1));
                hi = std::min(hi, std::max(y0, y1));
            }
            if (lo > hi) continue;
            // Rounded outward and at least one cell high. With ch = 0.2, a range of 0.5 to 1.3
            // above the floor becomes cells 2 to 7.
            int smin = std::clamp(int(std::floor((lo - hf.bmin[1]) / ch)), 0, RC_SPAN_MAX_HEIGHT - 1);
            int smax = std::clamp(int(std::ceil((hi - hf.bmin[1]) / ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
            // Where spans merge with tops within `merge` cells of each other, Recast keeps the
            // larger area id, so this null area does not wipe out the walkable top face.
            rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), RC_NULL_AREA,
                      merge);
        }
}

// Builds one tile into `out`, which stays empty when there is nothing to walk on or a step fails;
// build_mesh goes by that and ignores the result. Many run at once, so the patches, input and
// settings are only read.
bool build_tile(const std::vector<Patch>& patches, const NavInput& input, const NavBuildSettings& s, int tx, int tz,
                std::vector<unsigned char>& out) {
    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.agent_max_slope;
    // Height and radius round up and climb rounds down, so rounding never lets an agent through
    // where it does not fit. With cells 0.3 wide and 0.2 high, height 1.9 becomes 10 cells, climb
    // 0.5 becomes 2 and radius 0.5 becomes 2.
    cfg.walkableHeight = int(std::ceil(s.agent_height / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agent_max_climb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agent_radius / cfg.cs));
    cfg.maxEdgeLen = int(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: isolated regions under 64 are dropped, and those under 400 are
    // merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tile_cells;
    // The tile is built with a margin of its neighbours' ground, so that erosion and region
    // borders come out right at its edge. With 64 cells and a radius of 2, the margin is 5 and the
    // grid 74 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    float tile_world = float(s.tile_cells) * cfg.cs;
    cfg.bmin[0] = input.bmin.x + float(tx) * tile_world - float(cfg.borderSize) * cfg.cs;
    cfg.bmin[1] = input.bmin.y;
    cfg.bmin[2] = input.bmin.z + float(tz) * tile_world - float(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = input.bmin.x + float(tx + 1) * tile_world + float(cfg.borderSize) * cfg.cs;
    cfg.bmax[1] = input.bmax.y;
    cfg.bmax[2] = input.bmin.z + float(tz + 1) * tile_world + float(cfg.borderSize) * cfg.cs;

    // Frees whatever has been built on every early return; Recast's free functions accept the null
    // of a stage not reached.
    struct Freer {
        rcHeightfield* hf = nullptr;
        rcCompactHeightfield* chf = nullptr;
        rcContourSet* cset = nullptr;
        rcPolyMesh* pmesh = nullptr;
        rcPolyMeshDetail* dmesh = nullptr;
        ~Freer() {
            rcFreeHeightField(hf);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
            rcFreePolyMeshDetail(dmesh);
        }
    } m;
    m.hf = rcAllocHeightfield();
    if (!m.hf || !rcCreateHeightfield(&ctx, *m.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
    std::vector<unsigned char> areas;
    bool any = false;
    for (const Patch& p : patches) {
        // Compared on the ground plane only, since every tile spans the input's full height.
        if (p.bmin[0] > cfg.bmax[0] || p.bmax[0] < cfg.bmin[0] || p.bmin[2] > cfg.bmax[2] || p.bmax[2] < cfg.bmin[2])
            continue;
        int nt = int(p.tris.size() / 3);
        // Cleared for each patch, because Recast sets the walkable entries and leaves the others
        // as they were.
        areas.assign(size_t(nt), 0);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, p.verts.data(), int(p.verts.size() / 3), p.tris.data(), nt,
                                areas.data());
        if (!rcRasterizeTriangles(&ctx, p.verts.data(), int(p.verts.size() / 3), p.tris.data(), areas.data(), nt, *m.hf,
                                  cfg.walkableClimb))
            return false;
        if (p.solid) fill_solid(ctx, p, *m.hf, cfg.walkableClimb);
        any = true;
    }
    if (!any) return false;
    // The order counts: the first filter lets agents step over low obstacles, and the next two
    // then take away ledges and places too low to stand in.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *m.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *m.hf);
    m.chf = rcAllocCompactHeightfield();
    if (!m.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.hf, *m.chf)) return false;
    // Pulls the walkable area in by the agent's radius, so an agent can be treated as a point on
    // the finished mesh.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *m.chf)) return false;
    // The regions grow from this distance field, so it has to come first.
    if (!rcBuildDistanceField(&ctx, *m.chf)) return false;
    if (!rcBuildRegions(&ctx, *m.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    m.cset = rcAllocContourSet();
    if (!m.cset || !rcBuildContours(&ctx, *m.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *m.cset)) return false;
    if (m.cset->nconts == 0) return false;
    m.pmesh = rcAllocPolyMesh();
    if (!m.pmesh || !rcBuildPolyMesh(&ctx, *m.cset, cfg.maxVertsPerPoly, *m.pmesh)) return false;
    m.dmesh = rcAllocPolyMeshDetail();
    if (!m.dmesh || !rcBuildPolyMeshDetail(&ctx, *m.pmesh, *m.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *m.dmesh))
        return false;
    if (m.pmesh->npolys == 0) return false;
    // Everything walkable is the "Default" area (index 0); a polygon's flags hold its area bit.
    for (int i = 0; i < m.pmesh->npolys; ++i) {
        // RC_WALKABLE_AREA is 63, too far to shift a 32-bit one, so it becomes 0 before the flag
        // is made. The flag is then 1, which is what an area mask is matched against in queries.
        if (m.pmesh->areas[i] == RC_WALKABLE_AREA) m.pmesh->areas[i] = 0;
        m.pmesh->flags[i] = static_cast<unsigned short>(1u << m.pmesh->areas[i]);
    }
    dtNavMeshCreateParams params{};
    params.verts = m.pmesh->verts;
    params.vertCount = m.pmesh->nverts;
    params.polys = m.pmesh->polys;
    params.polyAreas = m.pmesh->areas;
    params.polyFlags = m.pmesh->flags;
    params.polyCount = m.pmesh->npolys;
    params.nvp = m.pmesh->nvp;
    params.detailMeshes = m.dmesh->meshes;
    params.detailVerts = m.dmesh->verts;
    params.detailVertsCount = m.dmesh->nverts;
    params.detailTris = m.dmesh->tris;
    params.detailTriCount = m.dmesh->ntris;
    // These are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agent_height;
    params.walkableRadius = s.agent_radius;
    params.walkableClimb = s.agent_max_climb;
    // Detour names the second direction of its tile grid y; here it runs along z.
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, m.pmesh->bmin);
    rcVcopy(params.bmax, m.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return false;
    // The buffer belongs to Detour's allocator, so it is copied out and given back with dtFree.
    out.assign(data, data + size);
    dtFree(data);
    return true;
}

// The fewest bits that can number n things: 1 needs 0, 5 needs 3, 64 needs 6.
int bits_for(int n) {
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}

constexpr char kMagic[4] = {'W', 'C', 'N', 'M'};
// Both stored in the file and hashed. Raise it when the file layout changes, or when a constant in
// the bake does, since those constants are not hashed and old files would still match.
constexpr uint32_t kVersion = 2;

}  // namespace

namespace {

// Keeps the colliders' order, because both gather_input functions must lead to the same hash for
// tiles found during loading to be used by the bake.
NavInput gather_from(const std::vector<Collider*>& colliders) {
    NavInput in;
    bool first = true;
    bool shared_root = true;
    for (Collider* c : colliders) {
        // Only what stands still belongs to the mesh: not bodies, and not the walkers themselves.
        const GameObject& o = c->game_object();
        if (!c->enabled() || c->is_trigger() || o.get_component_in_parent<Rigidbody>() ||
            o.get_component_in_parent<NavMeshAgent>())
            continue;
        NavSource s;
        const Transform& t = c->transform();
        if (auto* terrain = dynamic_cast<TerrainCollider*>(c)) {
            if (!terrain->height_field() || !terrain->height_field()->valid()) continue;
            s.field = terrain->height_field();
            // Only the terrain's position is used; its rotation and scale play no part.
            s.origin = t.position();
            auto [lo, hi] = std::minmax_element(s.field->heights.begin(), s.field->heights.end());
            // Two opposite corners are enough for the bounds, with the lowest and highest sample
            // as their heights.
            grow(in, s.origin + Vec3(0, *lo, 0), first);
            grow(in, s.origin + Vec3(s.field->size.x, *hi, s.field->size.z), first);
        } else {
            Vec3 half;
            if (!solid_box(*c, half)) continue;
            Vec3 scale = glm::abs(t.lossy_scale());
            for (int i = 0; i < 8; ++i) {
                // Each bit of i picks a side on one axis: i = 5 is +x, -y, +z. triangulate and
                // fill_solid both rely on this order.
                Vec3 local = c->center() * scale +
                             Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
                s.corners[i] = t.position() + t.rotation() * local;
                grow(in, s.corners[i], first);
            }
        }
        in.sources.push_back(std::move(s));
        GameObject& root = c->transform().root()->game_object();
        // The source was pushed just above, so a size of 1 means this is the first one and its
        // root becomes the candidate.
        if (in.sources.size() == 1) in.frame = &root;
        else if (in.frame != &root) shared_root = false;
    }
    // With sources under several roots there is no single object for the mesh to move with.
    if (!shared_root) in.frame = nullptr;
    return in;
}

}  // namespace

NavInput gather_input(const World& world) { return gather_from(world.find_objects_of_type<Collider>()); }

NavInput gather_input(const ObjectSet& objects) {
    // In the order the world lists them once it adopts the set: by object, then by component.
    std::vector<Collider*> colliders;
    for (const auto& object : objects) {
        // Whether the collider itself is enabled is tested later, in gather_from.
        if (!object->active_in_hierarchy()) continue;
        for (const auto& component : object->components())
            if (auto* c = dynamic_cast<Collider*>(component.get())) colliders.push_back(c);
    }
    return gather_from(colliders);
}

// Covers every setting the bake reads and every source. A new setting that affects the tiles must
// be added here, or an old cache file would be taken for a match. The bounds follow from the
// sources and the frame does not touch the tiles, so both are left out.
uint64_t hash_input(const NavInput& input, const NavBuildSettings& s) {
    Hasher h;
    h.word(kVersion);
    for (float v : {s.cell_size, s.cell_height, s.agent_radius, s.agent_height, s.agent_max_climb, s.agent_max_slope})
        h.f(v);
    h.word(uint64_t(s.tile_cells));
    for (const NavSource& src : input.sources) {
        if (src.field) {
            h.word(uint64_t(src.field->resolution));
            h.v3(src.field->size);
            h.v3(src.origin);
            const float* p = src.field->heights.data();
            size_t n = src.field->heights.size();
            size_t i = 0;
            // Takes two heights in each step, and an odd one left over goes in alone: 9 samples
            // make 4 pairs and 1 single.
            for (; i + 1 < n; i += 2) {
                uint64_t w;
                std::memcpy(&w, p + i, 8);
                h.word(w);
            }
            if (i < n) h.f(p[i]);
        } else {
            for (const Vec3& c : src.corners) h.v3(c);
        }
    }
    return h.h;
}

bool build_mesh(const NavInput& input, const NavBuildSettings& s, WorkerPool& workers, BakedMesh& out) {
    out = BakedMesh{};
    if (input.empty()) return false;
    std::vector<Patch> patches = triangulate(input);
    float tile_world = float(s.tile_cells) * s.cell_size;
    // At least one tile, even for input with no width. An extent of 50 with tiles 19.2 wide needs
    // 3.
    int tiles_x = std::max(1, int(std::ceil((input.bmax.x - input.bmin.x) / tile_world)));
    int tiles_z = std::max(1, int(std::ceil((input.bmax.z - input.bmin.z) / tile_world)));
    int count = tiles_x * tiles_z;
    // Tile and polygon numbers share 22 bits of a reference. 100 tiles take 7 bits, which allows
    // 128 tiles of 32768 polygons; the cap of 14 leaves 256 polygons a tile.
    int tile_bits = std::min(bits_for(count), 14);
    out.params.orig[0] = input.bmin.x;
    out.params.orig[1] = input.bmin.y;
    out.params.orig[2] = input.bmin.z;
    out.params.tileWidth = out.params.tileHeight = tile_world;
    out.params.maxTiles = 1 << tile_bits;
    out.params.maxPolys = 1 << (22 - tile_bits);

    // Each tile writes to its own slot, so the workers need no lock and the tiles come out in the
    // same order however the work is shared.
    std::vector<std::vector<unsigned char>> results(static_cast<size_t>(count));
    workers.run(size_t(count),
                [&](size_t i) { build_tile(patches, input, s, int(i) % tiles_x, int(i) / tiles_x, results[i]); });
    // Empty tiles can be dropped without upsetting the rest, as each tile's data carries its own
    // grid position.
    for (auto& r : results)
        if (!r.empty()) out.tiles.push_back(std::move(r));
    return !out.tiles.empty();
}

bool save_mesh(const std::string& path, uint64_t hash, const BakedMesh& mesh, std::string& error) {
    std::error_code ec;
    // A failure here is not tested, since opening the file below then fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // A name of this process's own, since several runs may bake the same scene at once.
    static std::atomic<int> serial{0};
    // Kept in the same directory as the final file, so the rename stays on one file system. The
    // serial separates saves within one process.
    std::string temp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".part";
    // The game's progress shares the disk: a cache that would leave it little room is not written.
    uint64_t bytes = 64;
    // Each tile is stored as a 4-byte length and its data; the 64 above more than covers the
    // header.
    for (auto& t : mesh.tiles) bytes += 4 + t.size();
    struct statvfs disk {};
    // When the free space cannot be read, the write goes ahead and decides for itself.
    if (statvfs(std::filesystem::path(path).parent_path().c_str(), &disk) == 0 &&
        uint64_t(disk.f_bavail) * disk.f_frsize < bytes + kCacheReserveBytes) {
        error = "only " + std::to_string(uint64_t(disk.f_bavail) * disk.f_frsize / 1024) + " KB free beside " + path +
                ", kept for the game's progress";
        return false;
    }
    // What is left of a failed write goes, so a full disk gathers no partial files.
    auto give_up = [&](std::string why) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        error = std::move(why);
        return false;
    };
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f) return give_up("cannot write " + temp + " (" + std::strerror(errno) + ")");
        uint32_t tiles = uint32_t(mesh.tiles.size());
        // Values are written as they lie in memory, and load_mesh reads them in this same order;
        // change both together.
        f.write(kMagic, 4);
        f.write(reinterpret_cast<const char*>(&kVersion), 4);
        f.write(reinterpret_cast<const char*>(&hash), 8);
        f.write(reinterpret_cast<const char*>(&mesh.params), sizeof mesh.params);
        f.write(reinterpret_cast<const char*>(&tiles), 4);
        for (auto& t : mesh.tiles) {
            uint32_t size = uint32_t(t.size());
            f.write(reinterpret_cast<const char*>(&size), 4);
            f.write(reinterpret_cast<const char*>(t.data()), std::streamsize(t.size()));
        }
        // Closed by hand before the test, because buffered data is flushed here and a full disk
        // may show only now.
        f.close();
        if (!f) return give_up("cannot write " + temp + " (" + std::strerror(errno) + ")");
    }
    // Renamed into place, so a reader never sees half a file.
    std::filesystem::rename(temp, path, ec);
    if (ec) return give_up("cannot replace " + path + ": " + ec.message());
    return true;
}

// An empty `error` with a false result is an ordinary miss. After a failure `mesh` may hold the
// tiles read so far; build_mesh clears its output before it starts.
bool load_mesh(const std::string& path, uint64_t hash, BakedMesh& mesh, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    char magic[4];
    uint32_t version = 0, tiles = 0;
    uint64_t stored = 0;
    mesh = BakedMesh{};
    f.read(magic, 4);
    f.read(reinterpret_cast<char*>(&version), 4);
    f.read(reinterpret_cast<char*>(&stored), 8);
    // The stream is tested first, since a file shorter than the header leaves `magic` unset.
    if (!f || std::memcmp(magic, kMagic, 4) != 0 || version != kVersion) {
        error = path + ": not a navigation mesh of this version";
        return false;
    }
    if (stored != hash) return false;
    f.read(reinterpret_cast<char*>(&mesh.params), sizeof mesh.params);
    f.read(reinterpret_cast<char*>(&tiles), 4);
    // A negative maxTiles would pass as a huge unsigned limit, so it is tested by itself too.
    if (!f || tiles > uint32_t(mesh.params.maxTiles) || mesh.params.maxTiles <= 0) {
        error = path + ": damaged header";
        return false;
    }
    for (uint32_t i = 0; i < tiles; ++i) {
        uint32_t size = 0;
        f.read(reinterpret_cast<char*>(&size), 4);
        // Tested before the allocation: a tile cannot be smaller than its header, and a damaged
        // length must not ask for more than 64 MB.
        if (!f || size < sizeof(dtMeshHeader) || size > (64u << 20)) {
            error = path + ": damaged tile " + std::to_string(i);
            return false;
        }
        std::vector<unsigned char> data(size);
        f.read(reinterpret_cast<char*>(data.data()), std::streamsize(size));
        if (!f) {
            error = path + ": cut short in tile " + std::to_string(i);
            return false;
        }
        mesh.tiles.push_back(std::move(data));
    }
    return true;
}

// The mesh comes from dtAllocNavMesh, so it must go back through Detour and not through delete.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

// Returns null when Detour refuses the parameters or a tile, which the bake takes as the sign to
// build a cached mesh anew.
NavMeshPtr make_nav_mesh(const BakedMesh& baked) {
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&baked.params))) return nullptr;
    for (auto& t : baked.tiles) {
        // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it with dtFree, so each tile
        // gets a copy from dtAlloc and `baked` stays whole for further use.
        auto* data = static_cast<unsigned char*>(dtAlloc(int(t.size()), DT_ALLOC_PERM));
        std::memcpy(data, t.data(), t.size());
        if (dtStatusFailed(mesh->addTile(data, int(t.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // A refused tile is still ours to free; those added before it go with the mesh.
            dtFree(data);
            return nullptr;
        }
    }
    return mesh;
}

}  // namespace wc::detail
