/*
 * Registers the melee hit settings for reflection, each under the same name as its member.
 */
#include "charkit/HitProperties.h"

namespace game {

GHOSTLINE_REFLECT_RECORD(HitProperties, t) {
    t.field("useRecoil", &HitProperties::useRecoil)
        .field("recoilMaxDistance", &HitProperties::recoilMaxDistance)
        .field("hitRecoilLayer", &HitProperties::hitRecoilLayer)
        .field("hitDamageTags", &HitProperties::hitDamageTags);
}

}  // namespace game
