/*
 * Turns controller data, read from a JSON file or handed over in code, into an asset with its
 * graph already built; both routes go through fromData(), so data that fails the build never
 * becomes an asset.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/scene/SceneLoader.h"

namespace engine {

std::unique_ptr<AnimatorController> AnimatorController::fromData(AnimatorControllerData data, std::string* error) {
    auto c = std::make_unique<AnimatorController>();
    c->data_ = std::move(data);
    // Built from the data in its final place: the graph points into its clips.
    std::string err = c->graph_.build(c->data_);
    if (!err.empty()) {
        if (error) *error = err;
        return nullptr;
    }
    return c;
}

const AssetKind* AnimatorController::assetKind() {
    // A function-local static is built once, on the first call, so every caller gets the same
    // pointer.
    static const AssetKind kind{
        "animator controller", "animators", {".json"}, [](const std::string& path, std::string& error) {
            AnimatorControllerData data;
            if (!SceneLoader::loadRecordFile(AnimatorControllerData::ghostlineRecordInfo(), &data, path, error))
                return std::unique_ptr<Asset>();
            auto c = fromData(std::move(data), &error);
            // A null result passes through unchanged, with `error` already filled in by
            // fromData().
            return std::unique_ptr<Asset>(std::move(c));
        }};
    return &kind;
}

}  // namespace engine
