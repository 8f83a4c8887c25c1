/*
 * Turns clip data into AnimationClip assets, from code or from a JSON file. Both ways end in
 * fromData, which makes no asset when checkClip finds a problem.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/scene/SceneLoader.h"

#include <filesystem>

namespace engine {

std::unique_ptr<AnimationClip> AnimationClip::fromData(AnimationClipData data, std::string* error) {
    std::string err = checkClip(data);
    if (!err.empty()) {
        if (error) *error = err;
        return nullptr;
    }
    auto clip = std::make_unique<AnimationClip>();
    clip->data_ = std::move(data);
    return clip;
}

const AssetKind* AnimationClip::assetKind() {
    static const AssetKind kind{
        "animation clip", "animations", {".json"}, [](const std::string& path, std::string& error) {
            AnimationClipData data;
            if (!SceneLoader::loadRecordFile(AnimationClipData::ghostlineRecordInfo(), &data, path, error))
                return std::unique_ptr<Asset>();
            // The name is filled in while data is still here to be changed, since the next step
            // moves it away. A file idle.json without a name becomes "idle".
            if (data.name.empty()) data.name = std::filesystem::path(path).stem().string();
            std::string err;
            auto clip = fromData(std::move(data), &err);
            if (!clip) error = err;
            return std::unique_ptr<Asset>(std::move(clip));
        }};
    return &kind;
}

}  // namespace engine
