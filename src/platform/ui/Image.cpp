/*
 * Binds the image's fields to scene data and keeps fillAmount within 0..1 on both ways in: a bad
 * value in a scene is a load error, while the setter clamps it.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(Image, t) {
    t.field("sprite", &Image::sprite)
        .field("imageType", &Image::imageType)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .field("fillAmount", &Image::fillAmount_)
        .validate([](Image& i) -> std::string {
            // Written as a negated range test so that NaN, which fails both comparisons, is
            // refused too.
            if (!(i.fillAmount_ >= 0 && i.fillAmount_ <= 1)) return "fillAmount: must be 0 to 1";
            if (i.fillOrigin < 0 || i.fillOrigin > 3) return "fillOrigin: must be 0 to 3";
            return "";
        });
}

void Image::setFillAmount(float v) {
    // NaN reads as empty: a bar must never hold a value outside 0..1.
    fillAmount_ = std::isnan(v) ? 0 : math::clamp01(v);
}

}  // namespace engine
