#pragma once
// ArrowAnimation: a flashing guide arrow. From its first frame the arrow's material
// swaps between its two textures every 0.5 s of scaled time (Arrow2 first).
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace game {

class ArrowAnimation : public engine::Component {
    GHOSTLINE_COMPONENT(ArrowAnimation, engine::Component)
public:
    /// Seconds each texture shows.
    static constexpr float kFlashSeconds = 0.5f;

    engine::AssetRef<engine::Texture> Arrow1_Texture;
    engine::AssetRef<engine::Texture> Arrow2_Texture;
    engine::AssetRef<engine::Material> Arrow_Material;
    bool firstTime = true;  ///< Arrow2 comes next

    void Start() override;

private:
    engine::Sequence Flash();
};

}  // namespace game
