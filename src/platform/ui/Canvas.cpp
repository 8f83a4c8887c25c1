/*
 * Converts between screen pixels and canvas units, and keeps an overlay canvas's transform in step
 * with the display. The scale factor is the shared base: the rect, the point conversion and the
 * placement all derive from it, so they agree for a given display size. Enabling and disabling the
 * component adds it to and removes it from the UI system.
 */
#include "platform/ui/Canvas.h"

#include "platform/render/Display.h"
#include "platform/ui/UISystem.h"

#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(Canvas, t) {
    t.field("renderMode", &Canvas::renderMode)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("uiScaleMode", &Canvas::uiScaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("worldSize", &Canvas::worldSize)
        .validate([](Canvas& c) -> std::string {
            // Written as a negated test so that NaN, which fails each comparison, is refused too.
            if (!(c.referenceResolution.x > 0 && c.referenceResolution.y > 0))
                return "referenceResolution: both sizes must be above 0";
            if (!(c.matchWidthOrHeight >= 0 && c.matchWidthOrHeight <= 1)) return "matchWidthOrHeight: must be 0 to 1";
            if (!(c.scaleFactor > 0)) return "scaleFactor: must be above 0";
            if (!(c.worldSize.x > 0 && c.worldSize.y > 0)) return "worldSize: both sizes must be above 0";
            return "";
        });
}

const Display& Canvas::display() const {
    if (!display_) display_ = &gameObject().engine().subsystem<Display>();
    return *display_;
}

float Canvas::scale() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1;
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
    const Display& d = display();
    return scaleWithScreen(Vec2(static_cast<float>(d.width()), static_cast<float>(d.height())), referenceResolution,
                           matchWidthOrHeight);
}

// A 2560x720 screen against 1280x720 gives w = 1 and h = 0; a match of 0.5 yields 2^0.5, about
// 1.41. Both sizes of the reference must be above 0, or the logarithms have no finite result.
float Canvas::scaleWithScreen(Vec2 screen, Vec2 reference, float match) {
    float w = std::log2(screen.x / reference.x);
    float h = std::log2(screen.y / reference.y);
    return std::exp2(w + (h - w) * match);
}

Rect Canvas::rect() const {
    Vec2 size = worldSize;
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
        const Display& d = display();
        // With a 1920x1080 display and a scale of 1.5 the size is 1280x720, so the rect starts at
        // (-640, -360).
        size = Vec2(static_cast<float>(d.width()), static_cast<float>(d.height())) / scale();
    }
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Vec2 Canvas::screenToCanvasPoint(Vec2 screen) const {
    const Display& d = display();
    Vec2 centre(static_cast<float>(d.width()) * 0.5f, static_cast<float>(d.height()) * 0.5f);
    return (screen - centre) / scale();
}

void Canvas::placeOnScreen() {
    if (renderMode != CanvasRenderMode::ScreenSpaceOverlay) return;
    const Display& d = display();
    Transform& t = transform();
    Vec3 pos(static_cast<float>(d.width()) * 0.5f, static_cast<float>(d.height()) * 0.5f, 0);
    float s = scale();
    // Each part is written only when it differs, so an unchanged display leaves the transform
    // untouched.
    if (t.position() != pos) t.setPosition(pos);
    if (t.rotation() != math::identity()) t.setRotation(math::identity());
    if (t.localScale() != Vec3(s, s, 1)) t.setLocalScale(Vec3(s, s, 1));
}

void Canvas::OnEnable() { gameObject().engine().subsystem<UISystem>().add(*this); }
void Canvas::OnDisable() {
    // Unlike enabling, this accepts that there is no UI system and then has nothing to remove.
    if (auto* ui = gameObject().engine().findSubsystem<UISystem>()) ui->remove(*this);
}

}  // namespace engine
