#pragma once
// SpriteHealth: a floating health bar inside a character. It faces the main camera, shows
// the character's health, lets a second bar lag behind to show recent damage, counts the
// damage of the current burst of hits, and goes away with the character.
#include "platform/scene/Component.h"

namespace engine {
class ICharacter;
class Slider;
class Text;
}  // namespace engine

namespace game {

class SpriteHealth final : public engine::Component {
    GHOSTLINE_COMPONENT(SpriteHealth, engine::Component)
public:
    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::Slider> damageDelay;  ///< the lagging bar
    float smoothDamageDelay = 1;              ///< how far the lagging bar drops a frame
    engine::Ref<engine::Text> damageCounter;
    float damageCounterTimer = 1.5f;          ///< seconds the counter stays after catching up
    bool inDelay = false;
    float damage = 0;                         ///< damage of the current burst

    /// The character this bar shows, or nullptr (found at start).
    engine::ICharacter* iChar() const;
    /// A hit of `value` hit points.
    void Damage(float value);

    void Start() override;
    void Update() override;

private:
    engine::Sequence DamageDelay();
    engine::Ref<engine::Component> character_;
};

}  // namespace game
