/*
 * Loads a ground-surface asset from JSON, tells whether a reported surface name belongs to it, and
 * plays one step sound for it. Loading rejects a record with an empty surface name, which
 * matches() relies on. Playing builds a temporary object with an audio source and an
 * AudioSurfaceControl; the latter removes the object once the clip is over.
 */
#include "charkit/AudioSurface.h"

#include "charkit/AudioSurfaceControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Transform.h"

#include <memory>

namespace game {

GHOSTLINE_REFLECT_RECORD(AudioSurface, t) {
    t.field("audioMixerGroup", &AudioSurface::audioMixerGroup)
        .field("TextureOrMaterialNames", &AudioSurface::TextureOrMaterialNames)
        .field("audioClips", &AudioSurface::audioClips)
        .field("particleObject", &AudioSurface::particleObject);
}

const engine::AssetKind* AudioSurface::assetKind() {
    // Built on the first call and kept for the whole run, so the returned pointer stays valid.
    static const engine::AssetKind kind{
        "audio surface", "footsteps", {".json"}, [](const std::string& path, std::string& error) {
            auto s = std::make_unique<AudioSurface>();
            if (!engine::SceneLoader::loadRecordFile(AudioSurface::ghostlineRecordInfo(), s.get(), path, error))
                return std::unique_ptr<engine::Asset>();
            for (size_t i = 0; i < s->TextureOrMaterialNames.size(); ++i)
                if (s->TextureOrMaterialNames[i].empty()) {
                    // An empty name occurs in every reported name and would claim every step.
                    error = path + ": field TextureOrMaterialNames[" + std::to_string(i) + "]: must not be empty";
                    return std::unique_ptr<engine::Asset>();
                }
            return std::unique_ptr<engine::Asset>(std::move(s));
        }};
    return &kind;
}

bool AudioSurface::matches(std::string_view reported) const {
    // A substring test: the name "Grass" claims a reported "Grass_01", but not "grass_01".
    for (const std::string& n : TextureOrMaterialNames)
        if (reported.find(n) != std::string_view::npos) return true;
    return false;
}

void AudioSurface::PlayRandomClip(const FootStepObject& step) const {
    // A surface without clips does nothing at all, so its particle object is not spawned either.
    if (audioClips.empty()) return;
    // May be null; the sound then stays where it was created and no particle object appears.
    engine::GameObject* foot = step.sender.get();
    engine::Engine& e = engine::Engine::current();
    engine::GameObject* sound = e.createObject("audioObject");
    if (foot) sound->transform().setPosition(foot->transform().position());
    // The source has to be added before the control is used, because the control looks it up on
    // this same object.
    sound->addComponent<engine::AudioSource>();
    auto* control = sound->addComponent<AudioSurfaceControl>();
    if (!audioMixerGroup.empty()) control->setOutputAudioMixerGroup(audioMixerGroup);
    // The index is used unchecked below, so it must lie between 0 and size - 1. Drawing it
    // advances the shared chooser, which is mutable for this const method.
    int32_t index = randomSource.Next(static_cast<int32_t>(audioClips.size()));
    if (particleObject && foot) {
        engine::GameObject* p = e.Instantiate(*particleObject, foot->transform().position(), foot->transform().rotation());
        if (p) p->SendMessage("StepMark", engine::ObjectArg{foot->id()});
    }
    control->PlayOneShot(audioClips[static_cast<size_t>(index)].get());
}

}  // namespace game
