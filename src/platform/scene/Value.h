#pragma once
// Value: the argument of an object message, an invoke or a button binding, and what the
// scenario runner reads and writes. Deliberately small: the argument kinds operations take.
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

class GameObject;
struct RecordInfo;

/// An object argument: held by id so a message queued for later never dangles.
struct ObjectArg {
    ObjectId id;
    friend bool operator==(const ObjectArg&, const ObjectArg&) = default;
};

/// A reflected record (a GHOSTLINE_RECORD struct) lent to a message for the length of the
/// call: messages are delivered synchronously, so the receiver copies what it keeps. Not
/// for invokes or anything stored (the record lives in the sender's frame).
struct RecordArg {
    const RecordInfo* info = nullptr;
    const void* data = nullptr;
    friend bool operator==(const RecordArg&, const RecordArg&) = default;
};

/// Lends `record` to a message: SendMessage("TakeDamage", recordArg(damage)).
template <class T> RecordArg recordArg(const T& record) { return {&T::ghostlineRecordInfo(), &record}; }

using Value = std::variant<std::monostate, bool, int32_t, float, std::string, Vec2, Vec3, ObjectArg, RecordArg>;

/// Short name of the kind a value holds ("none", "bool", "int", ...), for error messages.
const char* valueKindName(const Value& v);

/// Human-readable text of a value, as the scenario runner prints it.
std::string valueToString(const Value& v);

}  // namespace engine
