/*
 * Builds a humanoid skeleton as nested JSON text from the inside out, each bone's string already
 * holding its children's.
 */
#include "CharkitTestSupport.h"

namespace charkittest {

namespace {
// Both strings go in unescaped, so `children` must be empty or comma-separated JSON objects.
std::string bone(const std::string& name, const std::string& children) {
    return R"({"name": ")" + name + R"(", "children": [)" + children + "]}";
}
std::string limb(const std::string& side, const char* upper, const char* lower, const char* end, const std::string& atLower,
                 const std::string& atEnd) {
    std::string l = side + lower;
    std::string endBone = bone(side + end, atEnd);
    // `atLower` becomes a sibling after the end bone; when empty, its comma is dropped too, since
    // JSON allows no trailing comma.
    return bone(side + upper, bone(l, atLower.empty() ? endBone : endBone + "," + atLower));
}
}  // namespace

std::string skeleton(const std::string& rightHand, const std::string& leftLowerArm) {
    std::string arms = limb("Left", "UpperArm", "LowerArm", "Hand", leftLowerArm, "") + "," +
                       limb("Right", "UpperArm", "LowerArm", "Hand", "", rightHand);
    std::string chest = bone("Chest", bone("Neck", bone("Head", "")) + "," + arms);
    std::string legs = limb("Left", "UpperLeg", "LowerLeg", "Foot", "", "") + "," + limb("Right", "UpperLeg", "LowerLeg", "Foot", "", "");
    return bone("Hips", bone("Spine", chest) + "," + legs);
}

}  // namespace charkittest
