#pragma once
// QueryGrid: a spatial hash over the ground plane (X and Z) holding every collider's
// world box, for ray casts. A ray walks the cells it crosses in order of distance and stops
// as soon as the nearest hit so far lies before the next cell, so a ray costs a few cells
// and the colliders in them, whatever the size of the level. Colliders spanning too many
// cells (floors, terrain) sit in one list that every ray tests first. Internal to physics.
#include "platform/scene/Math.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

/// A collider's place in the grid; lives in the collider's slot.
struct GridEntry {
    void* owner = nullptr;  ///< the ColliderSlot
    Vec3 min{0}, max{0};
    int32_t cells[4] = {0, 0, -1, -1};  ///< x0, z0, x1, z1
    uint32_t stamp = 0;
    uint32_t layerBit = ~0u;  ///< 1 << the collider's layer, as of its last sync
    bool trigger = false;
    bool inGrid = false;
    uint32_t inGridLayerBit = 0;  ///< layerBit and trigger as the buckets hold them
    bool inGridTrigger = false;
    bool oversized = false;
};

class QueryGrid {
public:
    static constexpr float kCell = 4.0f;  ///< world units
    static constexpr int kMaxCells = 64;  ///< more than this and an entry is "oversized"

    QueryGrid();
    void insert(GridEntry& e);
    void remove(GridEntry& e);
    /// After e.min / e.max changed.
    void update(GridEntry& e);

    /// Calls visit(entry, reach) for each entry whose box the ray from `o` along unit `d`
    /// may meet within `reach`, each once, roughly nearest first. `visit` may lower reach.
    /// Entries whose layer bit is not in `mask`, and triggers unless `triggers`, are passed
    /// over without a look at their box (a crowd on a layer the ray ignores costs little:
    /// the bucket holds each entry's layer bit and trigger flag beside it).
    template <class Visit>
    void ray(Vec3 o, Vec3 d, float reach, uint32_t mask, bool triggers, Visit&& visit);
    /// Calls visit(entry) once for each entry whose box meets [mn, mx], filtered as `ray`.
    template <class Visit>
    void box(Vec3 mn, Vec3 mx, uint32_t mask, bool triggers, Visit&& visit);
    /// How many cells (x by z) the box [mn, mx] spans: what a box query visits. Counted in
    /// floats, so a box of any size gives a figure (a huge one, for a far-reaching cast).
    static float cellsCovered(Vec3 mn, Vec3 mx) {
        return (std::floor(mx.x / kCell) - std::floor(mn.x / kCell) + 1) *
               (std::floor(mx.z / kCell) - std::floor(mn.z / kCell) + 1);
    }

private:
    /// A bucket's entry, with what the filter needs kept beside the pointer.
    struct Item {
        GridEntry* entry;
        uint32_t layerBit;
        bool trigger;
    };
    std::vector<Item>& bucket(int32_t x, int32_t z) {
        uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(z) * 19349663u);
        return buckets_[h & (kBuckets - 1)];
    }
    static bool rayBox(const GridEntry& e, Vec3 o, Vec3 inv, float reach);
    struct Filter {
        uint32_t mask;
        bool triggers;
        bool passes(const Item& i) const { return (i.layerBit & mask) != 0 && (triggers || !i.trigger); }
    };
    /// Calls visit(entry) for each entry of `b` that passes `f`, is not yet stamped by this
    /// query, and whose box `meets`.
    template <class Meets, class Visit>
    void visitBucket(std::vector<Item>& b, Filter f, Meets& meets, Visit& visit);
    /// The next query's stamp (an entry visited by this query carries it).
    void nextStamp();
    static int32_t cellOf(float v) { return static_cast<int32_t>(std::floor(v / kCell)); }

    static constexpr uint32_t kBuckets = 4096;
    std::vector<std::vector<Item>> buckets_;
    std::vector<Item> oversized_;
    uint32_t stamp_ = 0;
};

inline bool QueryGrid::rayBox(const GridEntry& e, Vec3 o, Vec3 inv, float reach) {
    float tmin = 0, tmax = reach;
    for (int i = 0; i < 3; ++i) {
        float t1 = (e.min[i] - o[i]) * inv[i], t2 = (e.max[i] - o[i]) * inv[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = t1 > tmin ? t1 : tmin;
        tmax = t2 < tmax ? t2 : tmax;
        if (tmin > tmax) return false;
    }
    return true;
}

template <class Meets, class Visit>
void QueryGrid::visitBucket(std::vector<Item>& b, Filter f, Meets& meets, Visit& visit) {
    for (size_t i = 0; i < b.size(); ++i) {
        if (!f.passes(b[i])) continue;
        GridEntry& e = *b[i].entry;
        if (e.stamp == stamp_) continue;
        e.stamp = stamp_;
        if (meets(e)) visit(e);
    }
}

inline void QueryGrid::nextStamp() {
    if (++stamp_ == 0) {  // wrapped: clear the old stamps so none matches by accident
        for (auto& b : buckets_)
            for (Item& i : b) i.entry->stamp = 0;
        for (Item& i : oversized_) i.entry->stamp = 0;
        stamp_ = 1;
    }
}

template <class Visit>
void QueryGrid::box(Vec3 mn, Vec3 mx, uint32_t mask, bool triggers, Visit&& visit) {
    const Filter f{mask, triggers};
    nextStamp();
    auto meets = [&](const GridEntry& e) {
        return e.min.x <= mx.x && e.max.x >= mn.x && e.min.y <= mx.y && e.max.y >= mn.y && e.min.z <= mx.z &&
               e.max.z >= mn.z;
    };
    visitBucket(oversized_, f, meets, visit);
    const int32_t x0 = cellOf(mn.x), x1 = cellOf(mx.x), z0 = cellOf(mn.z), z1 = cellOf(mx.z);
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t z = z0; z <= z1; ++z) visitBucket(bucket(x, z), f, meets, visit);
}

template <class Visit>
void QueryGrid::ray(Vec3 o, Vec3 d, float reach, uint32_t mask, bool triggers, Visit&& visit) {
    const Filter f{mask, triggers};
    nextStamp();
    // Axes the ray does not move along get a huge inverse: their slab test then only
    // asks whether the origin lies between the planes.
    Vec3 inv;
    for (int i = 0; i < 3; ++i) inv[i] = std::fabs(d[i]) > 1e-12f ? 1.0f / d[i] : (d[i] < 0 ? -1e30f : 1e30f);
    // `visit` may lower reach: each test reads it as it is then.
    auto meets = [&](const GridEntry& e) { return rayBox(e, o, inv, reach); };
    auto visitWithReach = [&](GridEntry& e) { visit(e, reach); };
    visitBucket(oversized_, f, meets, visitWithReach);

    int32_t x = cellOf(o.x), z = cellOf(o.z);
    bool alongX = std::fabs(d.x) > 1e-9f, alongZ = std::fabs(d.z) > 1e-9f;
    int32_t stepX = d.x > 0 ? 1 : -1, stepZ = d.z > 0 ? 1 : -1;
    // Distances along the ray to the next cell boundary in x and z, and between boundaries.
    float nextX = alongX ? ((static_cast<float>(x + (stepX > 0 ? 1 : 0)) * kCell) - o.x) / d.x : 1e30f;
    float nextZ = alongZ ? ((static_cast<float>(z + (stepZ > 0 ? 1 : 0)) * kCell) - o.z) / d.z : 1e30f;
    float deltaX = alongX ? kCell / std::fabs(d.x) : 1e30f;
    float deltaZ = alongZ ? kCell / std::fabs(d.z) : 1e30f;
    float enter = 0;
    for (int guard = 0; guard < 1 << 20 && enter <= reach; ++guard) {
        visitBucket(bucket(x, z), f, meets, visitWithReach);
        if (nextX < nextZ) {
            enter = nextX;
            nextX += deltaX;
            x += stepX;
        } else {
            if (!alongZ) break;
            enter = nextZ;
            nextZ += deltaZ;
            z += stepZ;
        }
    }
}

}  // namespace engine::physics_detail
