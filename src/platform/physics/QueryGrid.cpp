#include "platform/physics/QueryGrid.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

QueryGrid::QueryGrid() : buckets_(kBuckets) {}

void QueryGrid::insert(GridEntry& e) {
    e.cells[0] = cellOf(e.min.x);
    e.cells[1] = cellOf(e.min.z);
    e.cells[2] = cellOf(e.max.x);
    e.cells[3] = cellOf(e.max.z);
    int64_t count = (static_cast<int64_t>(e.cells[2]) - e.cells[0] + 1) * (static_cast<int64_t>(e.cells[3]) - e.cells[1] + 1);
    e.oversized = count > kMaxCells;
    e.inGrid = true;
    e.inGridLayerBit = e.layerBit;
    e.inGridTrigger = e.trigger;
    const Item item{&e, e.layerBit, e.trigger};
    if (e.oversized) {
        oversized_.push_back(item);
        return;
    }
    for (int32_t x = e.cells[0]; x <= e.cells[2]; ++x)
        for (int32_t z = e.cells[1]; z <= e.cells[3]; ++z) {
            auto& b = bucket(x, z);
            // Cells far apart may share a bucket: an entry goes in once.
            if (std::none_of(b.begin(), b.end(), [&](const Item& i) { return i.entry == &e; })) b.push_back(item);
        }
}

void QueryGrid::remove(GridEntry& e) {
    if (!e.inGrid) return;
    e.inGrid = false;
    auto mine = [&](const Item& i) { return i.entry == &e; };
    if (e.oversized) {
        std::erase_if(oversized_, mine);
        return;
    }
    for (int32_t x = e.cells[0]; x <= e.cells[2]; ++x)
        for (int32_t z = e.cells[1]; z <= e.cells[3]; ++z) std::erase_if(bucket(x, z), mine);
}

void QueryGrid::update(GridEntry& e) {
    if (!e.inGrid) {
        insert(e);
        return;
    }
    // The buckets keep a copy of the filter fields: a change of those is a move too.
    if (e.layerBit == e.inGridLayerBit && e.trigger == e.inGridTrigger && !e.oversized &&
        cellOf(e.min.x) == e.cells[0] && cellOf(e.min.z) == e.cells[1] && cellOf(e.max.x) == e.cells[2] &&
        cellOf(e.max.z) == e.cells[3])
        return;  // still in the same cells
    remove(e);
    insert(e);
}

}  // namespace engine::physics_detail
