/*
 * Registers the fields of the character template and describes how its JSON files are loaded. The
 * loader fills a fresh record through the reflected field names and hands over ownership, or
 * returns null with the reason in error.
 */
#include "charkit/CharacterTemplate.h"

#include "platform/scene/SceneLoader.h"

#include <memory>

namespace game {

GHOSTLINE_REFLECT_RECORD(CharacterTemplate, t) {
    t.field("templateType", &CharacterTemplate::templateType)
        .field("animatorController", &CharacterTemplate::animatorController)
        .field("cameraListData", &CharacterTemplate::cameraListData)
        .field("hud", &CharacterTemplate::hud);
}

const engine::AssetKind* CharacterTemplate::assetKind() {
    // One shared description, created on the first call, so that every caller gets the same
    // pointer.
    static const engine::AssetKind kind{
        "character template", "characters", {".json"}, [](const std::string& path, std::string& error) {
            auto t = std::make_unique<CharacterTemplate>();
            if (!engine::SceneLoader::loadRecordFile(CharacterTemplate::ghostlineRecordInfo(), t.get(), path, error))
                return std::unique_ptr<engine::Asset>();
            return std::unique_ptr<engine::Asset>(std::move(t));
        }};
    return &kind;
}

}  // namespace game
