/*
 * Registers the bone and zone of a hit box for reflection.
 */
#include "platform/kits/BoneHitBox.h"

namespace engine {

GHOSTLINE_REFLECT(BoneHitBox, t) { t.field("bone", &BoneHitBox::bone).field("zone", &BoneHitBox::zone); }

}  // namespace engine
