#pragma once
// AnimationClip: a clip file of assets/animations/<name>.json (an AnimationClipData
// object), referenced from scene fields as AssetRef<AnimationClip>. A clip without a
// "name" takes its file name. A file with a bad value is a load error naming the field.
#include "platform/anim/AnimationClipData.h"
#include "platform/scene/Asset.h"

#include <memory>
#include <string>

namespace engine {

class AnimationClip final : public Asset {
public:
    static const AssetKind* assetKind();

    const AnimationClipData& data() const { return data_; }
    const std::string& clipName() const { return data_.name; }
    float length() const { return data_.duration(); }

    /// A clip made in code (tests, generated content); register it with
    /// AssetRegistry::add(*AnimationClip::assetKind(), name, ...). Returns nullptr and sets
    /// `error` when the data does not pass checkClip.
    static std::unique_ptr<AnimationClip> fromData(AnimationClipData data, std::string* error = nullptr);

private:
    AnimationClipData data_;
};

}  // namespace engine
