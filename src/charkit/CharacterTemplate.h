#pragma once
// CharacterTemplate: a data asset (assets/characters/NAME.json) that groups what a
// character is built from: its kind, animation controller, camera states and on-screen
// display.
#include "charkit/TPCameraListData.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Prefab.h"

#include <cstdint>

namespace game {

enum class TemplateType : int32_t { ThirdPerson = 0, TopDown = 1 };
GHOSTLINE_ENUM(TemplateType, {"ThirdPerson", 0}, {"TopDown", 1})

class CharacterTemplate final : public engine::Asset {
public:
    static const engine::AssetKind* assetKind();

    TemplateType templateType = TemplateType::ThirdPerson;
    engine::AssetRef<engine::AnimatorController> animatorController;
    engine::AssetRef<TPCameraListData> cameraListData;
    engine::AssetRef<engine::Prefab> hud;  ///< the controller's on-screen display
    GHOSTLINE_RECORD(CharacterTemplate)
};

}  // namespace game
