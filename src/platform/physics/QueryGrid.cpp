#include "platform/physics/QueryGrid.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

QueryGrid::QueryGrid() : buckets_(kBuckets) {}

void QueryGrid::insert(GridEntry& e) {
    auto cellOf = [](float v) { return static_cast<int32_t>(std::floor(v / kCell)); };
    e.cells[0] = cellOf(e.min.x);
    e.cells[1] = cellOf(e.min.z);
    e.cells[2] = cellOf(e.max.x);
    e.cells[3] = cellOf(e.max.z);
    int64_t count = (static_cast<int64_t>(e.cells[2]) - e.cells[0] + 1) * (static_cast<int64_t>(e.cells[3]) - e.cells[1] + 1);
    e.oversized = count > kMaxCells;
    e.inGrid = true;
    if (e.oversized) {
        oversized_.push_back(&e);
        return;
    }
    for (int32_t x = e.cells[0]; x <= e.cells[2]; ++x)
        for (int32_t z = e.cells[1]; z <= e.cells[3]; ++z) {
            auto& b = bucket(x, z);
            if (std::find(b.begin(), b.end(), &e) == b.end()) b.push_back(&e);
        }
}

void QueryGrid::remove(GridEntry& e) {
    if (!e.inGrid) return;
    e.inGrid = false;
    if (e.oversized) {
        std::erase(oversized_, &e);
        return;
    }
    for (int32_t x = e.cells[0]; x <= e.cells[2]; ++x)
        for (int32_t z = e.cells[1]; z <= e.cells[3]; ++z) std::erase(bucket(x, z), &e);
}

void QueryGrid::update(GridEntry& e) {
    if (!e.inGrid) {
        insert(e);
        return;
    }
    auto cellOf = [](float v) { return static_cast<int32_t>(std::floor(v / kCell)); };
    if (!e.oversized && cellOf(e.min.x) == e.cells[0] && cellOf(e.min.z) == e.cells[1] &&
        cellOf(e.max.x) == e.cells[2] && cellOf(e.max.z) == e.cells[3])
        return;  // still in the same cells
    remove(e);
    insert(e);
}

}  // namespace engine::physics_detail
