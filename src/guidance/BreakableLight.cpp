/*
 * Breaks a lamp with a sound, hides what is left of it and removes it after a delay.
 */
#include "guidance/BreakableLight.h"

#include "core/GameNames.h"
#include "core/ObjectSwitch.h"
#include "platform/scene/Engine.h"

namespace game {

GHOSTLINE_REFLECT(BreakableLight, t) {
    t.field("lightBreak_Sound", &BreakableLight::lightBreak_Sound)
        .field("lampLights", &BreakableLight::lampLights)
        .op("DestroyLight", &BreakableLight::DestroyLight);
}

void BreakableLight::Start() {
    if (engine::GameObject* source = engine::GameObject::FindWithTag(Tags::breakLightSound))
        lightBreak_Sound = source->getComponent<engine::AudioSource>();
}

void BreakableLight::DestroyLight() {
    if (lightBreak_Sound) lightBreak_Sound->Play();
    engine::Transform& lamp = transform();
    // The childCount test lets a lamp with one part or none break too.
    for (size_t c = 0; c < 2 && c < lamp.childCount(); ++c) {
        engine::Transform& part = *lamp.getChild(c);
        part.setPosition(part.position() - part.up() * kDrop);
    }
    // The lights need their own step, since the loop above moves two children but switches nothing
    // off.
    for (engine::GameObject* light : lampLights) hide(light);
    engine::Destroy(&gameObject(), kRemoveSeconds);
}

}  // namespace game
