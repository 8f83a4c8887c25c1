#pragma once
// ShotTarget: a hit volume that a first-person shot can damage. The kit's weapon looks for
// it on the object of the collider its ray hit (not on parents or children), hands over
// its damage, reads the health back and asks for the death at 0 or below.
namespace engine {

class ShotTarget {
public:
    virtual ~ShotTarget() = default;
    virtual void Call_Damage(float weaponDamgeAmount) = 0;
    virtual float GetEnemy_Health() const = 0;
    virtual void Call_Death() = 0;
};

}  // namespace engine
