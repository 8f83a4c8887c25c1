#pragma once
// AudioSurface: a data asset (assets/footsteps/NAME.json) describing how one kind of
// ground sounds: the surface names that identify it, its step clips, an optional mixer
// group and an optional particle object spawned at the foot. Its clip chooser lives as
// long as the asset, so the no-repeat rule spans every character stepping on it.
#include "charkit/FisherYatesRandom.h"
#include "charkit/FootStepObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Prefab.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class AudioSurface final : public engine::Asset {
public:
    static const engine::AssetKind* assetKind();

    std::string audioMixerGroup;  ///< empty: not routed
    std::vector<std::string> TextureOrMaterialNames;
    std::vector<engine::AssetRef<engine::AudioClip>> audioClips;
    engine::AssetRef<engine::Prefab> particleObject;
    /// Assets are shared and read-only to their users; the chooser is their one moving part.
    mutable FisherYatesRandom randomSource;

    /// One of the names occurs within `reported` (case-sensitive).
    bool matches(std::string_view reported) const;
    /// Plays one step: a short-lived "audioObject" at the foot, and the particle object.
    void PlayRandomClip(const FootStepObject& step) const;
    GHOSTLINE_RECORD(AudioSurface)
};

}  // namespace game
