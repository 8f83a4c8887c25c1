#pragma once
// Graphic: the base of everything a canvas draws (Image, RawImage, Text). Its enabled flag
// shows or hides it; with raycastTarget it catches the pointer (and blocks what lies
// below it), even where it is transparent.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {

class Graphic : public Component {
    GHOSTLINE_COMPONENT(Graphic, Component)
public:
    /// Tint, alpha included.
    Color color;
    bool raycastTarget = true;

    /// Fades the drawn tint (a multiplier on `color`, white at rest) to `target` over
    /// `duration` seconds, of real time with `ignoreTimeScale`, else of scaled time;
    /// without `useAlpha` the alpha stays. A duration of 0 sets it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    /// The fade multiplier now.
    Color fadeColor() const { return fadeNow_; }
    /// What the renderer draws with: color x fadeColor.
    Color drawColor() const;

    /// Advances a running fade (called by the UI system in the late step).
    bool advanceFade(float scaledDt, float realDt);

protected:
    Graphic() = default;

private:
    Color fadeFrom_, fadeTo_, fadeNow_;
    float fadeTime_ = 0, fadeDuration_ = 0;
    bool fadeReal_ = false, fadeAlpha_ = false, fading_ = false;
    bool listed_ = false;  ///< on the UI system's fade list
};

}  // namespace engine
