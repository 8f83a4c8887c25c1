/*
 * Binds the texture and its uvRect to scene data, without validation.
 */
#include "platform/ui/RawImage.h"

namespace engine {

GHOSTLINE_REFLECT(RawImage, t) { t.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect); }

}  // namespace engine
