#pragma once
// Canvas: the root of a user-interface tree. Its children are laid out in its rect:
//
//  * screen-space overlay (the default): the canvas covers the screen. With
//    scaleWithScreenSize its rect is the reference resolution stretched to the screen's
//    aspect (matchWidthOrHeight 0 keeps the width, 1 the height, between blends in log
//    space); the layout owns the canvas object's transform, which it puts at the screen
//    centre with the scale factor, so a UI element's world position is its screen
//    position in pixels (origin bottom left). An overlay canvas is a root object.
//  * world space: the canvas is a flat object in the world (health bars over
//    characters); its rect is `worldSize` in its own units around its position, and its
//    transform is the scene's. World-space canvases take no pointer input.
//
// Canvases draw in increasing sortingOrder (ties: the order they were enabled); later
// ones are on top and take pointer input first.
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace engine {

class Display;

enum class CanvasRenderMode : uint8_t { ScreenSpaceOverlay, WorldSpace };
GHOSTLINE_ENUM(CanvasRenderMode, {"screenSpaceOverlay", 0}, {"worldSpace", 1})

enum class CanvasScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
GHOSTLINE_ENUM(CanvasScaleMode, {"constantPixelSize", 0}, {"scaleWithScreenSize", 1})

class Canvas final : public Component {
    GHOSTLINE_COMPONENT(Canvas, Component)
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int32_t sortingOrder = 0;
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// Pixels; both above 0.
    Vec2 referenceResolution{1280, 720};
    /// 0 (match width) .. 1 (match height).
    float matchWidthOrHeight = 0.5f;
    /// Screen pixels per canvas unit with constantPixelSize; above 0.
    float scaleFactor = 1;
    /// The rect of a world-space canvas, in its own units.
    Vec2 worldSize{100, 100};

    /// Screen pixels per canvas unit (overlay), 1 for world space.
    float scale() const;
    /// Screen pixels per canvas unit of a canvas scaling with the screen: the width's and
    /// the height's ratios to the reference blended in log space by `match` (0..1).
    static float scaleWithScreen(Vec2 screen, Vec2 reference, float match);
    /// The canvas rect in its own units, centred on the canvas position.
    Rect rect() const;
    /// A screen point (pixels, origin bottom left) in the canvas's own units, relative to
    /// its centre: what a child anchored at the centre takes as anchoredPosition.
    Vec2 screenToCanvasPoint(Vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

    /// Puts an overlay canvas's transform at the screen centre with its scale (layout).
    void placeOnScreen();

private:
    /// The engine's display, looked up once: the layout asks for its size every frame.
    const Display& display() const;
    mutable const Display* display_ = nullptr;
};

}  // namespace engine
