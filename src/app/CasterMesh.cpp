#include "app/CasterMesh.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace app {

namespace {

/// The joint that weighs most on vertex `i`, or 0 on a rigid model.
int heaviestJoint(const std::vector<engine::ModelSkinVertex>& skin, uint32_t i) {
    if (skin.empty()) return 0;
    const engine::ModelSkinVertex& s = skin[i];
    int best = 0;
    for (int k = 1; k < 4; ++k)
        if (s.weights[k] > s.weights[best]) best = k;
    return static_cast<int>(s.joints[best]);
}

}  // namespace

float CasterMesh::cellFor(float extent) {
    // A person (1.8 m) merges on a 3.6 cm grid, about a texel of the sun's map near the
    // camera; a small prop shrinks its cells with its size, and a big one (a car, the
    // helipad) keeps 4 cm so that its outline moves no more than a person's.
    return std::min(std::max(extent, 1e-3f) / 50.0f, 0.04f);
}

void CasterMesh::simplify(const std::vector<engine::ModelVertex>& vertices,
                          const std::vector<engine::ModelSkinVertex>& skin, const uint32_t* indices, size_t count,
                          float cell, std::vector<uint32_t>& out) {
    // Cell coordinates and joint packed into one key: 16 bits a coordinate is room for
    // 65536 cells a side, far more than a model spans at its own cell size.
    std::unordered_map<uint64_t, uint32_t> cells;
    cells.reserve(count);
    auto merged = [&](uint32_t v) {
        const float* p = vertices[v].position;
        uint64_t key = static_cast<uint64_t>(heaviestJoint(skin, v) & 0xffff);
        for (int c = 0; c < 3; ++c)
            key = (key << 16) | (static_cast<uint64_t>(static_cast<int64_t>(std::floor(p[c] / cell))) & 0xffff);
        return cells.try_emplace(key, v).first->second;
    };
    for (size_t t = 0; t + 2 < count; t += 3) {
        const uint32_t a = merged(indices[t]), b = merged(indices[t + 1]), c = merged(indices[t + 2]);
        if (a == b || b == c || a == c) continue;
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    }
}

}  // namespace app
