#pragma once
// MessageOptions: the object messages the waypoint mover sends at one waypoint. Seven
// parallel lists, one element per message slot: the message name (an empty name leaves
// the slot unused), which argument goes with it, and one list per argument kind.
#include "platform/scene/Math.h"
#include "platform/scene/Reflection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct MessageOptions {
    GHOSTLINE_RECORD(MessageOptions)

    /// Which list's element a slot sends as the message's argument.
    enum class ValueType : int32_t { None = 0, Object = 1, Text = 2, Numeric = 3, Vector2 = 4, Vector3 = 5 };

    std::vector<std::string> message;
    std::vector<ValueType> type;
    std::vector<engine::Ref<engine::GameObject>> obj;
    std::vector<std::string> text;
    std::vector<float> num;
    std::vector<engine::Vec2> vect2;
    std::vector<engine::Vec3> vect3;

    /// Slots the record holds (the length of `message`).
    size_t slotCount() const { return message.size(); }
    /// Appends one empty slot to every list: no name, no argument, zero values.
    void AddMessageToOption();
    /// Every list has one element per slot.
    bool consistent() const {
        const size_t n = message.size();
        return type.size() == n && obj.size() == n && text.size() == n && num.size() == n && vect2.size() == n &&
               vect3.size() == n;
    }
    /// "" when the seven lists have one element per slot, else what is wrong ("type:
    /// 1 element for 2 messages").
    std::string checkLengths() const;
};

GHOSTLINE_ENUM(MessageOptions::ValueType, {"None", 0}, {"Object", 1}, {"Text", 2}, {"Numeric", 3}, {"Vector2", 4},
               {"Vector3", 5})

}  // namespace game
