/*
 * Grows and checks the record's seven parallel lists. One index means the same slot in each list,
 * so AddMessageToOption appends to all of them together, and checkLengths reports lists that were
 * filled separately and fell out of step.
 */
#include "npc/MessageOptions.h"

#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT_RECORD(MessageOptions, t) {
    t.field("message", &MessageOptions::message)
        .field("type", &MessageOptions::type)
        .field("obj", &MessageOptions::obj)
        .field("text", &MessageOptions::text)
        .field("num", &MessageOptions::num)
        .field("vect2", &MessageOptions::vect2)
        .field("vect3", &MessageOptions::vect3);
}

void MessageOptions::AddMessageToOption() {
    message.emplace_back();
    type.push_back(ValueType::None);
    obj.emplace_back();
    text.emplace_back();
    num.push_back(0);
    vect2.emplace_back(0);
    vect3.emplace_back(0);
}

std::string MessageOptions::checkLengths() const {
    const size_t n = message.size();
    auto check = [n](const char* name, size_t size) -> std::string {
        if (size == n) return "";
        return std::string(name) + ": " + std::to_string(size) + (size == 1 ? " element" : " elements") + " for " +
               std::to_string(n) + (n == 1 ? " message" : " messages");
    };
    // The first mismatch in this order is returned and later ones go unreported: 3 messages with 3
    // types, 1 obj and no text give "obj: 1 element for 3 messages".
    for (std::string e : {check("type", type.size()), check("obj", obj.size()), check("text", text.size()),
                          check("num", num.size()), check("vect2", vect2.size()), check("vect3", vect3.size())})
        if (!e.empty()) return e;
    return "";
}

}  // namespace game
