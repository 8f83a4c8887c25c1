#include "platform/ui/Graphic.h"

#include "platform/ui/UISystem.h"

namespace engine {

GHOSTLINE_REFLECT(Graphic, t) { t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget); }

namespace {
Color lerp(Color a, Color b, float t, bool alpha) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, alpha ? a.a + (b.a - a.a) * t : a.a};
}
}  // namespace

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = fadeNow_.a;
    if (duration <= 0) {
        fadeNow_ = target;
        fading_ = false;
        return;
    }
    fadeFrom_ = fadeNow_;
    fadeTo_ = target;
    fadeTime_ = 0;
    fadeDuration_ = duration;
    fadeReal_ = ignoreTimeScale;
    fadeAlpha_ = useAlpha;
    // An instant set during a fade leaves the graphic on the UI system's fade list until
    // its next late step: listing it again would advance it twice a frame.
    if (!listed_) gameObject().engine().subsystem<UISystem>().addFade(*this);
    listed_ = true;
    fading_ = true;
}

bool Graphic::advanceFade(float scaledDt, float realDt) {
    if (!fading_) return listed_ = false;
    fadeTime_ += fadeReal_ ? realDt : scaledDt;
    float t = fadeTime_ >= fadeDuration_ ? 1 : fadeTime_ / fadeDuration_;
    fadeNow_ = lerp(fadeFrom_, fadeTo_, t, fadeAlpha_);
    if (t >= 1) fading_ = false;
    listed_ = fading_;
    return fading_;
}

Color Graphic::drawColor() const {
    return {color.r * fadeNow_.r, color.g * fadeNow_.g, color.b * fadeNow_.b, color.a * fadeNow_.a};
}

}  // namespace engine
