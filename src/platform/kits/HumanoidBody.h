#pragma once
// HumanoidBody: the skeleton of a person, a hierarchy of scene objects (one a bone) under
// the object that carries this component and its Animator. The body's clips key these
// objects' local rotations by path; kit parts find bones through GetBoneTransform, held
// equipment hangs from named attachment points below the hand and lower-arm bones, and
// each bone carries one visible part and one hit box.
//
// Bones are resolved once, on Awake, by their names below the body's object
// (`Hips`, `Hips/Spine`, ...; see boneName); a missing bone reads as nullptr.
#include "platform/scene/Component.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

class Transform;

enum class HumanBodyBones : int32_t {
    Hips, Spine, Chest, Neck, Head,
    LeftUpperArm, LeftLowerArm, LeftHand, RightUpperArm, RightLowerArm, RightHand,
    LeftUpperLeg, LeftLowerLeg, LeftFoot, RightUpperLeg, RightLowerLeg, RightFoot,
    Count
};
GHOSTLINE_ENUM(HumanBodyBones, {"Hips", 0}, {"Spine", 1}, {"Chest", 2}, {"Neck", 3}, {"Head", 4},
               {"LeftUpperArm", 5}, {"LeftLowerArm", 6}, {"LeftHand", 7}, {"RightUpperArm", 8},
               {"RightLowerArm", 9}, {"RightHand", 10}, {"LeftUpperLeg", 11}, {"LeftLowerLeg", 12},
               {"LeftFoot", 13}, {"RightUpperLeg", 14}, {"RightLowerLeg", 15}, {"RightFoot", 16})

inline constexpr int32_t kHumanBoneCount = static_cast<int32_t>(HumanBodyBones::Count);

class HumanoidBody final : public Component {
    GHOSTLINE_COMPONENT(HumanoidBody, Component)
public:
    /// The bone, or nullptr when the skeleton lacks it.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    /// The bone's parent bone (Hips has none).
    static HumanBodyBones parentOf(HumanBodyBones bone);
    /// The bone's object name ("LeftLowerArm").
    static std::string_view boneName(HumanBodyBones bone);
    /// Path of the bone below the body's object ("Hips/Spine/Chest").
    static std::string bonePath(HumanBodyBones bone);

    void Awake() override;
    /// Resolves the bones again (after a skeleton was built in code).
    void rebind();

private:
    std::array<Ref<Transform>, kHumanBoneCount> bones_{};
};

}  // namespace engine
