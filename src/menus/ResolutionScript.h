#pragma once
// ResolutionScript: fits the orthographic camera on its object to the screen every frame,
// so that 32 screen pixels make one world unit on any device: orthographic size =
// (screen height in pixels / 2, whole pixels) x 0.03125. 1080 and 1081 pixels both give
// 16.875. Without a camera on its object it does nothing.
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace game {

class ResolutionScript : public engine::Component {
    GHOSTLINE_COMPONENT(ResolutionScript, engine::Component)
public:
    static constexpr float kUnitsPerPixel = 0.03125f;

    /// The orthographic size for a screen `heightPixels` high.
    static float sizeFor(int heightPixels) { return static_cast<float>(heightPixels / 2) * kUnitsPerPixel; }

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace game
