/*
 * Owns the navigation mesh: it gathers static triangles, sorts them into a grid of tiles, builds
 * each tile and answers position and path queries. Changes to the sources only set `dirty`;
 * ensureBuilt() or a frame update with agents then runs the full build(). Obstacles take a cheaper
 * route: markTiles() flags the tiles they touch and updateObstacles() rebuilds just those. Queries
 * share one Detour query object and the scratch buffers in Impl, so two of them must not run at
 * the same time.
 */
#include "platform/nav/NavMeshWorld.h"

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshStatic.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWorldImpl.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CurrentSubsystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
using namespace nav_detail;

namespace {


// Caps both the polygons in a path and the corners of the straightened path, so both scratch
// buffers are sized from it.
constexpr int kMaxPath = 2048;

// Smallest number of bits that can number n items: 1 gives 0, 5 gives 3 and 8 gives 3.
int bitsFor(int n) {
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}

/// 2D convex hull (x, z) of points, counter-clockwise, as x, y, z corners at height y.
std::vector<float> hullXZ(std::vector<Vec3> p, float y) {
    // Monotone chain: with the points sorted by x, then z, one pass forwards builds one side of
    // the hull and one pass backwards the other.
    std::sort(p.begin(), p.end(), [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    auto cross = [](Vec3 o, Vec3 a, Vec3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<Vec3> h(p.size() * 2);
    size_t k = 0;
    // Dropping the middle point when the cross product is 0 removes duplicates and points along an
    // edge. The eight corners of an unrotated box, which coincide in pairs seen from above, thus
    // end as four.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // `t` keeps the backward pass from removing points of the finished forward chain. The start
    // index needs at least one point; computeCut passes eight.
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The backward pass ends on the starting point again, so the last entry is a repeat and is cut
    // off.
    h.resize(k > 1 ? k - 1 : k);
    std::vector<float> out;
    for (Vec3 v : h) out.insert(out.end(), {v.x, y, v.z});
    return out;
}

/// Active by its own switch and its ancestors': also true for an object that a scene
/// load is about to activate, so a mesh built from a hook during the load still sees it.
bool switchedOn(const GameObject& g) {
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf() || t->gameObject().destroyRequested()) return false;
    return true;
}

// The search starts at the object itself, not at its parent.
bool hasInParents(const GameObject& g, const TypeInfo& type) {
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (t->gameObject().getComponent(type)) return true;
    return false;
}

}  // namespace

NavMeshWorld::Impl::Impl(Engine& e) : engine(e) {
    // All include bits are set, yet polygons with flags 0 still fail, because Detour asks for at
    // least one shared bit.
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
    pathScratch.resize(kMaxPath);
    straightScratch.resize(static_cast<size_t>(kMaxPath) * 3);
}

// Agents are looked up by id, and those that no longer resolve are skipped. The others get their
// slot pointer cleared, as the slots are destroyed along with this object.
NavMeshWorld::Impl::~Impl() {
    for (auto& a : agents)
        if (auto* c = static_cast<NavMeshAgent*>(Object::resolve(a->id))) Access::slot(*c) = nullptr;
    freeMesh();
}

// Drops the mesh and everything that depended on it. Polygon references die with the mesh, so
// agents lose their placement and path, but those that had a path are set to replan. Obstacles
// count as not applied until they are cut into a new mesh. It may be called with no mesh, since
// Detour's free functions accept null.
void NavMeshWorld::Impl::freeMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    for (auto& a : agents) {
        a->placed = false;
        // Reads hasPath, so it has to come before the line that clears it.
        a->replan = a->replan || a->hasPath;
        a->hasPath = false;
    }
    for (auto& o : obstacles) o->applied = false;
}

// Works in two passes over the scene: the first finds the surfaces and records in `builtFrom`
// which sources were seen, the second collects collider triangles using those surfaces' masks and
// scopes.
void NavMeshWorld::Impl::collectGeometry() {
    geometry = {};
    // Surfaces are looked up rather than taken from the registered ones: a build asked for
    // during a scene load (from an Awake) runs before later objects have registered.
    std::vector<const NavMeshSurface*> found;
    builtFrom.clear();
    engine.forEachObject([&](GameObject& g) {
        if (switchedOn(g)) {
            for (NavMeshSurface* s : g.getComponents<NavMeshSurface>())
                if (s->enabled()) {
                    found.push_back(s);
                    builtFrom.push_back(s->id());
                }
            for (NavMeshStatic* m : g.getComponents<NavMeshStatic>())
                if (m->enabled()) builtFrom.push_back(m->id());
        }
        return true;
    });
    const NavMeshSurface* first = found.empty() ? nullptr : found.front();
    // Without a surface the BuildConfig defaults stay, and only geometry marked with NavMeshStatic
    // is collected.
    cfg = {};
    if (first) {
        cfg.cellSize = first->voxelSize;
        cfg.cellHeight = first->voxelHeight;
        cfg.agentRadius = first->agentRadius;
        cfg.agentHeight = first->agentHeight;
        cfg.agentClimb = first->agentClimb;
        cfg.agentSlope = first->agentSlope;
        cfg.tileSize = first->tileSize;
        cfg.minRegionArea = first->minRegionArea;
    }
    std::vector<Vec3> verts;
    std::vector<int32_t> tris;
    engine.forEachObject([&](GameObject& g) {
        if (!switchedOn(g)) return true;
        for (auto& comp : g.components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (!c || !c->enabled() || c->isTrigger || dynamic_cast<CharacterController*>(c)) continue;
            // Things that move would leave their shape baked in where they stood at build time.
            // Obstacles are left out as well because they are cut into the tiles separately.
            if (hasInParents(g, Rigidbody::staticType()) || hasInParents(g, NavMeshAgent::staticType()) ||
                hasInParents(g, NavMeshObstacle::staticType()) || hasInParents(g, CharacterController::staticType()))
                continue;
            const NavMeshStatic* mark = g.getComponentInParent<NavMeshStatic>();
            // A NavMeshStatic mark settles the matter before the loop, so layer masks and scopes
            // are not consulted for it. Otherwise one accepting surface is enough.
            bool wanted = mark != nullptr;
            for (const NavMeshSurface* s : found) {
                if (wanted) break;
                // The mask becomes unsigned so that the shift brings in zeros, and `& 31` keeps
                // the shift below the width. Layer 3 with mask 8 gives (8 >> 3) & 1 = 1, so it is
                // collected.
                bool inMask = ((static_cast<uint32_t>(s->layerMask) >> (static_cast<uint32_t>(g.layer()) & 31u)) & 1u) != 0;
                bool inScope = s->collectObjects == CollectObjects::All || g.transform().isChildOf(s->transform());
                wanted = inMask && inScope;
            }
            if (!wanted) continue;
            // Remembered so that exactly one area value is added per new triangle: if 12 triangles
            // exist and the collider brings the total to 24, 12 values follow. `areas` has to stay
            // parallel to `triangles`.
            size_t firstTri = tris.size() / 3;
            c->appendWorldTriangles(verts, tris);
            // 63 is the value of Recast's RC_WALKABLE_AREA and 0 that of RC_NULL_AREA; the tile
            // builder depends on the match.
            uint8_t area = !mark || mark->walkable ? 63 : 0;
            geometry.areas.insert(geometry.areas.end(), tris.size() / 3 - firstTri, area);
        }
        return true;
    });
    geometry.vertices.reserve(verts.size() * 3);
    // Starts inside out so that the first vertex sets both bounds.
    geometry.min = Vec3(1e30f);
    geometry.max = Vec3(-1e30f);
    for (Vec3 v : verts) {
        geometry.vertices.insert(geometry.vertices.end(), {v.x, v.y, v.z});
        geometry.min = glm::min(geometry.min, v);
        geometry.max = glm::max(geometry.max, v);
    }
    geometry.triangles.assign(tris.begin(), tris.end());
}

// Replaces the whole mesh and returns whether there is one afterwards. `dirty` is cleared up
// front, so an empty or failed build is not repeated on each query; it is tried again only after
// something sets the flag anew.
bool NavMeshWorld::Impl::build() {
    auto started = std::chrono::steady_clock::now();
    freeMesh();
    dirty = false;
    collectGeometry();
    tilesX = tilesZ = 0;
    tileTriangles.clear();
    tileDirty.clear();
    anyTileDirty = false;
    if (geometry.triangles.empty()) return false;

    float tile = cfg.tileWorldSize();
    // Has to equal the border that buildTile adds, or tiles would miss triangles they voxelise.
    // With the defaults it is (3 + 3) * 0.2 = 1.2 units; buildTileAt() and markTiles() use the
    // same formula.
    float border = (std::ceil(cfg.agentRadius / cfg.cellSize) + 3) * cfg.cellSize;
    origin = geometry.min;
    // A 50-unit extent with 12.8-unit tiles gives 3.9, rounded up to 4. The minimum of 1 covers
    // geometry with no extent on an axis, such as a single upright wall.
    tilesX = std::max(1, static_cast<int>(std::ceil((geometry.max.x - origin.x) / tile)));
    tilesZ = std::max(1, static_cast<int>(std::ceil((geometry.max.z - origin.z) / tile)));
    int tileBits = bitsFor(tilesX * tilesZ);
    // Tile and polygon numbers share 22 bits of a polygon reference. At 14 tile bits, or 16384
    // tiles, 8 bits remain, which is 256 polygons a tile.
    if (tileBits > 14) {
        Debug::log("navigation mesh not built: " + std::to_string(tilesX * tilesZ) +
                   " tiles; raise NavMeshSurface.tileSize or voxelSize");
        tilesX = tilesZ = 0;
        return false;
    }
    // Each triangle goes to every tile whose bounds, with the tile border, it overlaps.
    tileTriangles.assign(static_cast<size_t>(tilesX * tilesZ), {});
    const auto& v = geometry.vertices;
    for (size_t t = 0; t < geometry.triangles.size() / 3; ++t) {
        float mnx = 1e30f, mnz = 1e30f, mxx = -1e30f, mxz = -1e30f;
        for (int k = 0; k < 3; ++k) {
            size_t i = static_cast<size_t>(geometry.triangles[t * 3 + static_cast<size_t>(k)]) * 3;
            mnx = std::min(mnx, v[i]);
            mxx = std::max(mxx, v[i]);
            mnz = std::min(mnz, v[i + 2]);
            mxz = std::max(mxz, v[i + 2]);
        }
        // With the origin at 0, tile 12.8 and border 1.2, a triangle from x = 12 to 13 gives
        // floor(10.8 / 12.8) = 0 and floor(14.2 / 12.8) = 1, so it is listed in both tiles.
        // Clamping keeps the border from reaching outside the grid.
        int x0 = std::max(0, static_cast<int>(std::floor((mnx - border - origin.x) / tile)));
        int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((mxx + border - origin.x) / tile)));
        int z0 = std::max(0, static_cast<int>(std::floor((mnz - border - origin.z) / tile)));
        int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((mxz + border - origin.z) / tile)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) tileTriangles[static_cast<size_t>(z * tilesX + x)].push_back(static_cast<int>(t));
    }
    tileDirty.assign(tileTriangles.size(), 0);

    mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    params.orig[0] = origin.x;
    params.orig[1] = origin.y;
    params.orig[2] = origin.z;
    params.tileWidth = tile;
    params.tileHeight = tile;
    // Twelve tiles need 4 bits, which gives 16 tile slots and 1 << 18 polygons for each.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Debug::log("navigation mesh not built: Detour could not set it up");
        freeMesh();
        return false;
    }
    // Cuts come before the tile loop, because buildTileAt() takes only obstacles that are marked
    // as applied.
    for (auto& o : obstacles) {
        computeCut(*o, o->cut);
        o->applied = true;
    }
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) buildTileAt(x, z);
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, 4096))) {
        freeMesh();
        return false;
    }
    buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return true;
}

// Rebuilds one tile in place. The old tile goes first, since its grid position has to be free for
// the new one; if buildTile returns nothing, the position stays empty.
void NavMeshWorld::Impl::buildTileAt(int tx, int tz) {
    if (dtTileRef old = mesh->getTileRefAt(tx, tz, 0)) mesh->removeTile(old, nullptr, nullptr);
    float tile = cfg.tileWorldSize();
    float reach = (std::ceil(cfg.agentRadius / cfg.cellSize) + 3) * cfg.cellSize;
    // The tile's box grown by the border, because an obstacle just outside the tile still affects
    // erosion inside it. Heights are not compared, so y is left at 0.
    Vec3 lo(origin.x + static_cast<float>(tx) * tile - reach, 0, origin.z + static_cast<float>(tz) * tile - reach);
    Vec3 hi(lo.x + tile + 2 * reach, 0, lo.z + tile + 2 * reach);
    std::vector<const Cut*> cuts;
    for (auto& o : obstacles)
        if (o->applied && o->cut.max.x >= lo.x && o->cut.min.x <= hi.x && o->cut.max.z >= lo.z && o->cut.min.z <= hi.z)
            cuts.push_back(&o->cut);
    int size = 0;
    unsigned char* data =
        buildTile(cfg, geometry, tileTriangles[static_cast<size_t>(tz * tilesX + tx)], cuts, origin, tx, tz, size);
    // On success the flag makes the mesh own the data and free it with the tile. On failure
    // ownership stays here, so it is freed at once.
    if (data && dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
}

// Flags the tiles that a world box can influence, border included, and leaves the rebuilding to
// updateObstacles(). Several changes to one tile in a frame thus cost one rebuild.
void NavMeshWorld::Impl::markTiles(Vec3 mn, Vec3 mx) {
    if (!mesh || tilesX == 0) return;
    float tile = cfg.tileWorldSize();
    float reach = (std::ceil(cfg.agentRadius / cfg.cellSize) + 3) * cfg.cellSize;
    int x0 = std::max(0, static_cast<int>(std::floor((mn.x - reach - origin.x) / tile)));
    int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((mx.x + reach - origin.x) / tile)));
    int z0 = std::max(0, static_cast<int>(std::floor((mn.z - reach - origin.z) / tile)));
    int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((mx.z + reach - origin.z) / tile)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            tileDirty[static_cast<size_t>(z * tilesX + x)] = 1;
            anyTileDirty = true;
        }
}

// Computes the obstacle's cut in world space from its current transform, without touching the mesh
// or the slot's stored cut.
void NavMeshWorld::Impl::computeCut(ObstacleSlot& o, Cut& cut) const {
    const NavMeshObstacle& ob = *o.obstacle;
    const Transform& t = ob.transform();
    Vec3 scale = glm::abs(t.lossyScale());
    Quat r = t.rotation();
    Vec3 c = t.position() + r * (ob.center * scale);
    cut = {};
    if (ob.shape == NavMeshObstacleShape::Capsule) {
        // The capsule stays upright: rotation moves its centre but does not tilt it. With scale
        // (2, 1, 3), a radius of 0.5 becomes 1.5 and a height of 2 stays 2.
        float radius = ob.radius * std::max(scale.x, scale.z), h = ob.height * scale.y;
        cut.cylinder = true;
        cut.radius = radius;
        cut.base = c - Vec3(0, h / 2, 0);
        cut.bottom = cut.base.y;
        cut.top = cut.base.y + h;
        cut.min = c - Vec3(radius, h / 2, radius);
        cut.max = c + Vec3(radius, h / 2, radius);
        return;
    }
    Vec3 half = ob.size * scale * 0.5f;
    std::vector<Vec3> corners;
    cut.min = Vec3(1e30f);
    cut.max = Vec3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign on each axis: i = 5 is +x, -y, +z.
        Vec3 p = c + r * Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        corners.push_back(p);
        cut.min = glm::min(cut.min, p);
        cut.max = glm::max(cut.max, p);
    }
    // A tilted box is cut as an upright prism: the outline of all its corners seen from above,
    // from its lowest corner to its highest. The hole is therefore larger than the box itself.
    cut.bottom = cut.min.y;
    cut.top = cut.max.y;
    cut.footprint = hullXZ(corners, cut.min.y);
}

void NavMeshWorld::Impl::updateObstacles() {
    if (!mesh) return;
    for (auto& o : obstacles) {
        Cut now;
        computeCut(*o, now);
        // Measured against the cut last applied, not the last frame, so slow drift adds up: at
        // 0.04 units a frame and a threshold of 0.1, the third frame (0.12) triggers the rebuild.
        float moved = std::max(glm::length(now.min - o->cut.min), glm::length(now.max - o->cut.max));
        if (o->applied && moved <= o->obstacle->moveThreshold) continue;
        // The old place is marked so that its hole closes, the new one further down so that a hole
        // opens there. An obstacle not yet applied has no old place.
        if (o->applied) markTiles(o->cut.min, o->cut.max);
        o->cut = std::move(now);
        o->applied = true;
        markTiles(o->cut.min, o->cut.max);
    }
    // Tiles may also have been marked by removeObstacle(), so this is tested after the loop, even
    // when no obstacle moved.
    if (!anyTileDirty) return;
    anyTileDirty = false;
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x)
            if (tileDirty[static_cast<size_t>(z * tilesX + x)]) {
                tileDirty[static_cast<size_t>(z * tilesX + x)] = 0;
                buildTileAt(x, z);
            }
}

// ---- NavMeshWorld --------------------------------------------------------------------------

NavMeshWorld::NavMeshWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

NavMeshWorld::~NavMeshWorld() { CurrentSubsystem<NavMeshWorld>::forget(this); }

NavMeshWorld& NavMeshWorld::current() { return CurrentSubsystem<NavMeshWorld>::get(); }

// Builds on demand; with no usable geometry it returns false, and callers must not touch `query`
// then.
bool NavMeshWorld::ensureBuilt() {
    if (impl_->dirty) impl_->build();
    return impl_->mesh != nullptr;
}

void NavMeshWorld::invalidate() { impl_->dirty = true; }

void NavMeshWorld::sourceEnabled(const Component& source) {
    // A source that the mesh was already built from (it was built during the scene load,
    // before this source's OnEnable) changes nothing.
    const auto& built = impl_->builtFrom;
    if (std::find(built.begin(), built.end(), source.id()) == built.end()) impl_->dirty = true;
}
double NavMeshWorld::lastBuildSeconds() const { return impl_->buildSeconds; }

int NavMeshWorld::tileCount() const {
    if (!impl_->mesh) return 0;
    int n = 0;
    const dtNavMesh& m = *impl_->mesh;
    // getMaxTiles() counts slots, including unused ones, which have no header.
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) ++n;
    return n;
}

int NavMeshWorld::polygonCount() const {
    if (!impl_->mesh) return 0;
    int n = 0;
    const dtNavMesh& m = *impl_->mesh;
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

// The order matters: a full build first, then obstacle changes, then the agents, so that they move
// on an up-to-date mesh. A dirty mesh is not built here without agents, and updateObstacles() does
// nothing while there is no mesh.
void NavMeshWorld::frameUpdate(float dt) {
    Impl& w = *impl_;
    // Removing the last obstacle leaves both lists possibly empty but tiles still marked, hence
    // the third test.
    if (w.agents.empty() && w.obstacles.empty() && !w.anyTileDirty) return;
    if (w.dirty && !w.agents.empty()) w.build();
    w.updateObstacles();
    for (size_t i = 0; i < w.agents.size(); ++i) w.move(*w.agents[i], dt);
}

void NavMeshWorld::sceneUnloading() {
    impl_->freeMesh();
    impl_->dirty = true;
}

bool NavMeshWorld::samplePosition(Vec3 source, float maxDistance, NavMeshHit& hit) {
    if (!ensureBuilt() || !(maxDistance > 0)) return false;
    Impl& w = *impl_;
    // Half extents of a box, not a radius: a maxDistance of 2 searches 2 units along x and z and 4
    // up and down.
    float ext[3] = {maxDistance, maxDistance * 2, maxDistance};
    dtPolyRef ref = 0;
    float p[3];
    w.query->findNearestPoly(&source.x, ext, &w.filter, &ref, p);
    // A reference of 0 means no polygon was in the box; `hit` is left unchanged.
    if (!ref) return false;
    hit.position = {p[0], p[1], p[2]};
    hit.distance = glm::length(hit.position - source);
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls it taut into
// corner points. `corners` is cleared first, so it is empty whenever this returns false.
bool NavMeshWorld::calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    corners.clear();
    if (!ensureBuilt()) return false;
    Impl& w = *impl_;
    const float ext[3] = {1.5f, 3.0f, 1.5f};
    dtPolyRef a = 0, b = 0;
    float pa[3], pb[3];
    w.query->findNearestPoly(&from.x, ext, &w.filter, &a, pa);
    w.query->findNearestPoly(&to.x, ext, &w.filter, &b, pb);
    if (!a || !b) return false;
    int n = 0;
    // Detour also reports success for a partial path that stops at the polygon nearest to an
    // unreachable goal. Comparing the last polygon with `b` turns that case into a failure.
    if (dtStatusFailed(w.query->findPath(a, b, pa, pb, &w.filter, w.pathScratch.data(), &n, kMaxPath)) || n == 0 ||
        w.pathScratch[static_cast<size_t>(n - 1)] != b)
        return false;
    int m = 0;
    w.query->findStraightPath(pa, pb, w.pathScratch.data(), n, w.straightScratch.data(), nullptr, nullptr, &m, kMaxPath);
    for (int i = 0; i < m; ++i)
        corners.push_back({w.straightScratch[static_cast<size_t>(i) * 3], w.straightScratch[static_cast<size_t>(i) * 3 + 1],
                           w.straightScratch[static_cast<size_t>(i) * 3 + 2]});
    return true;
}

void NavMeshWorld::addSurface(NavMeshSurface& s) {
    impl_->surfaces.push_back(&s);
    sourceEnabled(s);
}

// Marks the mesh dirty unconditionally, unlike addSurface(), because the removed surface may have
// supplied the parameters or the geometry.
void NavMeshWorld::removeSurface(NavMeshSurface& s) {
    std::erase(impl_->surfaces, &s);
    impl_->dirty = true;
}

// Nothing is cut here; the next build() or updateObstacles() computes the cut from the transform
// at that time.
void NavMeshWorld::addObstacle(NavMeshObstacle& o) {
    auto slot = std::make_unique<ObstacleSlot>();
    slot->obstacle = &o;
    slot->id = o.id();
    slot->index = impl_->obstacles.size();
    impl_->obstacles.push_back(std::move(slot));
}

void NavMeshWorld::removeObstacle(NavMeshObstacle& o) {
    auto& list = impl_->obstacles;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->obstacle == &o) {
            // Has to happen before the erase, since the slot's cut is the only record of where the
            // hole is. The tiles are rebuilt at the next updateObstacles().
            if (list[i]->applied) impl_->markTiles(list[i]->cut.min, list[i]->cut.max);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// ---- NavMesh ------------------------------------------------------------------------------

namespace NavMesh {
// The arguments are in a different order from the member function it forwards to: `hit` comes
// before `maxDistance` here.
bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance) {
    return NavMeshWorld::current().samplePosition(source, maxDistance, hit);
}
bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    return NavMeshWorld::current().calculatePath(from, to, corners);
}
bool EnsureBuilt() { return NavMeshWorld::current().ensureBuilt(); }
}  // namespace NavMesh

}  // namespace engine
