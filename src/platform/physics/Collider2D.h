#pragma once
// Collider2D: the base of the 2D shapes (box, circle) of the 2D world, which lies in the
// world's XY plane: positions use x and y, rotations the angle about Z. A collider joins
// the 2D world in OnEnable and leaves it in OnDisable. The nearest Rigidbody2D on the object
// or above it owns the collider; without one it is static. Field changes take effect at the
// next fixed step; transform moves at once.
#include "platform/scene/Component.h"

namespace engine {

class Rigidbody2D;
namespace physics_detail {
struct Access2D;
struct Slot2D;
}  // namespace physics_detail

class Collider2D : public Component {
    GHOSTLINE_COMPONENT(Collider2D, Component)
public:
    bool isTrigger = false;
    Vec2 offset{0};  ///< from the object's origin, object space (scaled with it)

    Rigidbody2D* attachedRigidbody() const;
    bool inWorld() const { return slot_ != nullptr; }
    /// True when the world point lies inside the collider (needs it to be in the world).
    bool OverlapPoint(Vec2 point) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend struct physics_detail::Access2D;
    enum class Shape2D : uint8_t { Box, Circle };
    /// Shape data in object space before scale: box full size, or circle radius in size.x.
    virtual Shape2D shape2D(Vec2& size) const = 0;

private:
    physics_detail::Slot2D* slot_ = nullptr;
};

}  // namespace engine
