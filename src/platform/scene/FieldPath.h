#pragma once
// Reads and writes reflected values by a path such as "bars[2].fill" or "offset.x", for
// the scenario runner and any inspector.
#include "platform/scene/Reflection.h"
#include "platform/scene/Value.h"

#include <string>
#include <string_view>

namespace engine {

struct FieldCursor {
    const ValueType* type = nullptr;
    void* address = nullptr;
};

/// Follows ".name", "[index]" and, on vectors and colours, ".x/.y/.z/.w" / ".r/.g/.b/.a".
/// "path.length" of an array reads its size. Returns false with `error` set.
bool walkFieldPath(FieldCursor& cursor, std::string_view path, std::string& error, int32_t* arrayLength = nullptr);

/// The value at the cursor: scalars as themselves, enums as their name, references as the
/// object they reach, assets as their name.
bool readField(const FieldCursor& cursor, Value& out, std::string& error);

/// Writes a scalar (bool, int, float, string; an enum by name) or a reference (an object
/// value; none clears it; a component reference takes the object's component).
bool writeField(const FieldCursor& cursor, const Value& v, std::string& error);

}  // namespace engine
