/*
 * Shows a character's health on one slider and lets a second slider sink towards it after a hit.
 * Start finds the character and fills both sliders; Update then copies the current health each
 * frame and removes the whole object once health reaches 0. Damage adds to the running burst total
 * and starts DamageDelay unless one is already catching up, so hits in quick succession share one
 * counter.
 */
#include "charkit/SpriteHealth.h"

#include "platform/kits/CharacterInterface.h"
#include "platform/render/Camera.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace game {

GHOSTLINE_REFLECT(SpriteHealth, t) {
    t.field("healthSlider", &SpriteHealth::healthSlider)
        .field("damageDelay", &SpriteHealth::damageDelay)
        .field("smoothDamageDelay", &SpriteHealth::smoothDamageDelay)
        .field("damageCounter", &SpriteHealth::damageCounter)
        .field("damageCounterTimer", &SpriteHealth::damageCounterTimer)
        .field("inDelay", &SpriteHealth::inDelay)
        .field("damage", &SpriteHealth::damage)
        .op("Damage", &SpriteHealth::Damage)
        .validate([](SpriteHealth& s) -> std::string {
            // A step of 0 or less would leave the lagging bar above the health for ever.
            if (!(s.smoothDamageDelay > 0)) return "smoothDamageDelay: must be above 0";
            // Reached only for a step above 0; the negated test in the check also turns away NaN.
            return "";
        });
}

// The reference is held as a Component and cast back on each call; the result is nullptr before
// Start has found a character, so callers must check.
engine::ICharacter* SpriteHealth::iChar() const { return dynamic_cast<engine::ICharacter*>(character_.get()); }

void SpriteHealth::Start() {
    engine::ICharacter* c = engine::characterOf(gameObject());
    if (!c) {
        engine::Debug::log(gameObject().name() + ": the character has no character interface; health bar removed");
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    character_ = dynamic_cast<engine::Component*>(c);
    float max = c->startingHealth();
    for (engine::Slider* s : {healthSlider.get(), damageDelay.get()})
        if (s) {
            s->setMaxValue(max);
            s->setValue(max);
        }
    if (damageCounter) damageCounter->text.clear();
}

void SpriteHealth::Update() {
    if (engine::Camera* cam = engine::Camera::main()) transform().LookAt(cam->transform().position(), engine::Vec3(0, 1, 0));
    engine::ICharacter* c = iChar();
    if (!c || c->currentHealth() <= 0) {
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    if (healthSlider) healthSlider->setValue(c->currentHealth());
}

void SpriteHealth::Damage(float value) {
    if (!healthSlider || !damageDelay || !damageCounter) {
        // A bar missing its parts cannot show damage: it takes itself out.
        engine::Debug::log(gameObject().name() + ": health bar lacks its sliders or counter; removed");
        // Removes only this component, unlike Start and Update, which destroy the whole bar
        // object.
        gameObject().engine().Destroy(this);
        return;
    }
    healthSlider->setValue(healthSlider->value() - value);
    damage += value;
    char buf[32];
    // Rounding first sends halves away from zero, and the format pads to two digits: a total of 5
    // shows "05" and 2.5 shows "03".
    std::snprintf(buf, sizeof buf, "%02.0f", static_cast<double>(std::round(damage)));
    damageCounter->text = buf;
    if (!inDelay) startSequence(DamageDelay(), "DamageDelay");
}

engine::Sequence SpriteHealth::DamageDelay() {
    inDelay = true;
    // Both values are read afresh each frame, so a new hit simply lengthens the chase. With a step
    // of 1, a drop from 100 to 75 takes 25 frames.
    while (damageDelay && healthSlider && damageDelay->value() > healthSlider->value()) {
        damageDelay->setValue(damageDelay->value() - smoothDamageDelay);
        co_await engine::nextFrame();
    }
    inDelay = false;
    // The burst ends once the bar has caught up, so a hit during the wait below starts a new total
    // while the old text is still showing.
    damage = 0;
    co_await engine::wait(damageCounterTimer);
    if (damageCounter) damageCounter->text.clear();
}

}  // namespace game
