#pragma once
// HitBox: the controller kit's hit box, a trigger volume on a piece of melee equipment.
// While the equipment that controls it is in its attack window, a collider entering the
// box is reported upwards through the box's hierarchy (to the wielder's equipment
// manager) as an object message with a HitInfo: "OnDamageHit" when the source damages the
// collider's tag, and, from the bottom box only, "OnRecoilHit" when the collider lies on a
// recoil layer. The wielder's own colliders are never reported.
//
// Contacts arrive from physics trigger callbacks (main thread, once per fixed step).
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <string_view>

namespace engine {

class Collider;

/// Where a hit box sits along the blade (values are bit flags of the kit's controller).
enum class HitBoxArea : int32_t { none = 0, top = 1, center = 2, bottom = 4 };
GHOSTLINE_ENUM(HitBoxArea, {"none", 0}, {"top", 1}, {"center", 2}, {"bottom", 4})

/// The hit record sent with "OnDamageHit" and "OnRecoilHit".
struct HitInfo {
    HitBoxArea hitBarPoint = HitBoxArea::none;
    Vec3 hitPoint{0};          ///< world point of the contact (nearest point of the struck collider)
    Ref<Collider> hitCollider;  ///< what the box touched
    GHOSTLINE_RECORD(HitInfo)
};

/// What a hit box asks of the equipment that controls it.
class MeleeHitSource {
public:
    virtual ~MeleeHitSource() = default;
    /// In the attack window: contacts count.
    virtual bool hitSourceActive() const = 0;
    /// The source damages colliders with this tag.
    virtual bool damagesTag(std::string_view tag) const = 0;
    /// Layer mask of the geometry that makes a swing recoil.
    virtual int32_t recoilLayers() const = 0;
};

class HitBox final : public Component {
    GHOSTLINE_COMPONENT(HitBox, Component)
public:
    HitBoxArea hitBarPoint = HitBoxArea::none;

    /// Makes `source` (a component implementing MeleeHitSource) the box's controller.
    void setSource(Component* source);
    MeleeHitSource* source() const;

    void OnTriggerEnter(Collider& other) override;

private:
    Ref<Component> source_;
};

}  // namespace engine
