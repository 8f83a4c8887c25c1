/*
 * Finds a person's bones among the scene objects below this one and hands them out by enum value.
 * Two tables indexed by bone hold each bone's parent and name; bonePath joins them into a path,
 * rebind looks up each path and stores the result, and GetBoneTransform reads only that store.
 */
#include "platform/kits/HumanoidBody.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <string>

namespace engine {

GHOSTLINE_REFLECT(HumanoidBody, t) { t.op("rebind", &HumanoidBody::rebind); }

namespace {
using B = HumanBodyBones;
// Entries follow the order of HumanBodyBones; Count marks the root, which ends the walk in
// bonePath.
constexpr B kParent[kHumanBoneCount] = {
    B::Count, B::Hips, B::Spine, B::Chest, B::Neck,
    B::Chest, B::LeftUpperArm, B::LeftLowerArm, B::Chest, B::RightUpperArm, B::RightLowerArm,
    B::Hips, B::LeftUpperLeg, B::LeftLowerLeg, B::Hips, B::RightUpperLeg, B::RightLowerLeg};
constexpr std::string_view kNames[kHumanBoneCount] = {
    "Hips", "Spine", "Chest", "Neck", "Head",
    "LeftUpperArm", "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand",
    "LeftUpperLeg", "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};
}  // namespace

HumanBodyBones HumanoidBody::parentOf(HumanBodyBones bone) { return kParent[static_cast<int32_t>(bone)]; }

std::string_view HumanoidBody::boneName(HumanBodyBones bone) { return kNames[static_cast<int32_t>(bone)]; }

std::string HumanoidBody::bonePath(HumanBodyBones bone) {
    std::string p(boneName(bone));
    // Puts each parent in front until the root is reached: "Neck", "Chest/Neck",
    // "Spine/Chest/Neck", "Hips/Spine/Chest/Neck".
    for (B b = parentOf(bone); b != B::Count; b = parentOf(b)) p = std::string(boneName(b)) + "/" + p;
    return p;
}

Transform* HumanoidBody::GetBoneTransform(HumanBodyBones bone) const {
    int32_t i = static_cast<int32_t>(bone);
    // Count and negative values fall outside the array and give nullptr.
    return i >= 0 && i < kHumanBoneCount ? bones_[static_cast<size_t>(i)].get() : nullptr;
}

void HumanoidBody::Awake() { rebind(); }

void HumanoidBody::rebind() {
    for (int32_t i = 0; i < kHumanBoneCount; ++i)
        bones_[static_cast<size_t>(i)] = transform().find(bonePath(static_cast<B>(i)));
}

}  // namespace engine
