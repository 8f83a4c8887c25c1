#pragma once
// BoneHitBox: the hit box of one bone of a humanoid body (a trigger box on the bone's
// object, on the layer that queries skip by default). It names the bone and the hit zone
// (top: chest, neck and head; center: hips, spine and arms; bottom: legs and feet), so
// whatever strikes it (a strike volume, a shot) can tell where the body was hit; the
// body's character is the nearest ICharacter above it.
#include "platform/kits/HitBox.h"
#include "platform/kits/HumanoidBody.h"

namespace engine {

class BoneHitBox final : public Component {
    GHOSTLINE_COMPONENT(BoneHitBox, Component)
public:
    HumanBodyBones bone = HumanBodyBones::Hips;
    HitBoxArea zone = HitBoxArea::center;
};

}  // namespace engine
