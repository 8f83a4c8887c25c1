#pragma once
// Image: shows a sprite (or a plain colour without one) in its rect. A filled image shows
// the part fillAmount (0..1) of it, cut by fillMethod from fillOrigin.
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <cstdint>

namespace engine {

enum class ImageType : uint8_t { Simple, Sliced, Tiled, Filled };
GHOSTLINE_ENUM(ImageType, {"simple", 0}, {"sliced", 1}, {"tiled", 2}, {"filled", 3})

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
GHOSTLINE_ENUM(FillMethod, {"horizontal", 0}, {"vertical", 1}, {"radial90", 2}, {"radial180", 3}, {"radial360", 4})

class Image final : public Graphic {
    GHOSTLINE_COMPONENT(Image, Graphic)
public:
    AssetRef<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    /// radial: 0 bottom, 1 right, 2 top, 3 left (radial90 and radial180 by corner/edge).
    int32_t fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    /// 0..1; the setter clamps (a bar filled past the end reads 1, below empty 0).
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v);

private:
    float fillAmount_ = 1;
};

}  // namespace engine
