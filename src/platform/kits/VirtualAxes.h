#pragma once
// VirtualAxes: named input axes (-1..1) that on-screen controls write and movement code
// reads, so a controller never needs to know whether a stick, a drag or the keyboard
// moved it. One table per engine; an axis that nobody wrote reads 0.
//
// Names are resolved once to an id (axisId, usually in Start); reading and writing by id
// is an index into a small array, with no string work in the frame.
#include "platform/scene/Engine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class VirtualAxes final : public Subsystem {
public:
    explicit VirtualAxes(Engine&) {}

    /// The id of the axis with this name, created (at 0) on first use. Ids stay valid for
    /// the engine's life.
    int32_t axisId(std::string_view name);
    /// The value of an axis; 0 for an id that was never handed out.
    float value(int32_t id) const;
    /// Clamped to -1..1.
    void set(int32_t id, float v);
    /// By name (scripts, tests); creates the axis like axisId.
    float value(std::string_view name) { return value(axisId(name)); }
    const std::string& nameOf(int32_t id) const;

private:
    std::vector<std::string> names_;
    std::vector<float> values_;
};

}  // namespace engine
